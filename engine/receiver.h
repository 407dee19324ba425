// SPDX-License-Identifier: GPL-3.0-or-later
// receiver : the time gates (test points 10 .. 12) and the channel low-pass
// filters (test points 13 .. 15), an ideal filter on the 100 Hz grid up to 3400 Hz.
#pragma once

#include "engine/waveform.h"

#include <cstdint>

class StageProgress;

// The receiver's timing: how many samples its gates open after the
// transmitter's, in phase or out of phase.
enum SyncOffset : std::int32_t { InPhaseOffset = 0, OutOfPhaseOffset = 3 };
// Both timings, in phase first.
inline constexpr SyncOffset bothTimings[] = {InPhaseOffset, OutOfPhaseOffset};
// The timing of an offset in samples: out of phase for its offset, in phase for any other.
constexpr SyncOffset SyncOffsetOf(std::int32_t samples)
{
    return samples == OutOfPhaseOffset ? OutOfPhaseOffset : InPhaseOffset;
}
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
void GateChannels(const Waveform& lineOut, SyncOffset syncOffset, const ChannelBuffers& gates);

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
