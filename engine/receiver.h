// SPDX-License-Identifier: GPL-3.0-or-later
// receiver : the time gates (test points 10 .. 12) and the channel low-pass
// filters (test points 13 .. 15), an ideal filter on the 100 Hz grid up to 3400 Hz.
#pragma once

#include "engine/waveform.h"

#include <cstdint>

class StageProgress;

// Receiver timing offset in samples.
inline constexpr std::int32_t InPhaseOffset = 0;
inline constexpr std::int32_t OutOfPhaseOffset = 3;
inline constexpr int FilterHarmonics = 34;

// The three channels' buffers at one place of the receiver: the gates (test
// points 10 .. 12) or the filters' outputs (13 .. 15).
struct ChannelBuffers {
    Waveform& chan1;
    Waveform& chan2;
    Waveform& chan3;
    //  c : 0, 1, 2 for channels 1, 2, 3
    Waveform& operator[](int c) const { return c == 0 ? chan1 : c == 1 ? chan2 : chan3; }
};

// The filters' gains on the constant term and on the harmonics.
struct FilterGains {
    Real dc;
    Real harmonic;
};

// Fills the three gate buffers from lineOut, samples 0 .. 1599.
//  syncOffset : 0 in phase, 3 out of phase (samples)
void GateChannels(const Waveform& lineOut, std::int32_t syncOffset, const ChannelBuffers& gates);

// Filters the gate buffers into the three channel outputs, samples 0 .. 1599:
// dc × a0 + harmonic × Σ (a_k cos θ + b_k sin θ), k = 1 .. 34.
// Reports a third of its work done after the DC terms and all of it after
// the harmonic terms (the resynthesis, the quickest part, is not reported).
void FilterChannels(const ChannelBuffers& gates, const ChannelBuffers& outputs, FilterGains gains,
                    StageProgress& progress);

// The literal form of FilterChannels: every cosine and sine of θ(k, n) by its
// formula, every coefficient by the window integral.
void LiteralFilterChannels(const ChannelBuffers& gates, const ChannelBuffers& outputs, FilterGains gains,
                           StageProgress& progress);
