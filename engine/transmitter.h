// SPDX-License-Identifier: GPL-3.0-or-later
// transmitter : the three channel sources, the sampling pulses, the samplers
// (test points 1 .. 7) and the time-division multiplexer (test point 8).
// Frame of 20 samples (125 µs): channel 1 on positions 0-4, channel 2 on 5-9,
// channel 3 on 10-14, sync on 15-19; every channel is sampled on positions 0 and 1.
#pragma once

#include "engine/waveform.h"

// The buffers of test points 1 .. 7, which the transmitter writes.
struct ChannelSignals {
    Waveform& chan1Source;    // 1
    Waveform& chan2Source;    // 2
    Waveform& chan3Source;    // 3
    Waveform& samplePulses;   // 4
    Waveform& chan1Pam;       // 5
    Waveform& chan2Pam;       // 6
    Waveform& chan3Pam;       // 7
};

// ω2 = 2π × 500, the angular frequency of channel 2 in rad/s.
inline constexpr Real Omega500 = TwoPi * 500;

// Writes samples 0 .. 1599 of test points 1 .. 7.
//  omega1 : angular frequency of channel 1 in rad/s (2π × f1)
void FormChannelSignals(Real omega1, const ChannelSignals& out);

// Interleaves test points 4 .. 7 of channels into lineIn, samples 0 .. 1599.
void Multiplex(const ChannelSignals& channels, Waveform& lineIn);

// The literal form of FormChannelSignals: every sine by its formula.
void LiteralFormChannelSignals(Real omega1, const ChannelSignals& out);

// Test points 3 .. 7 from the sources already in chan1Source and chan2Source;
// the part of FormChannelSignals shared by its fast and literal forms.
void FormSampledSignals(const ChannelSignals& channels);
