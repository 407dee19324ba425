// SPDX-License-Identifier: GPL-3.0-or-later
// receiver : the time gates (test points 10 .. 12) and the channel low-pass
// filters (test points 13 .. 15), an ideal filter on the 100 Hz grid up to 3400 Hz.
#pragma once

#include "engine/real.h"

#include <cstdint>

class RunSink;

// Receiver timing offset in samples.
inline constexpr std::int32_t InPhaseOffset = 0;
inline constexpr std::int32_t OutOfPhaseOffset = 3;
inline constexpr int FilterHarmonics = 34;

// Fills the three gate buffers from lineOut.
//  syncOffset : 0 in phase, 3 out of phase (samples)
void GateChannels(std::int32_t syncOffset);

// Filters the gate buffers into the three channel outputs:
// dcGain × a0 + harmonicGain × Σ (a_k cos θ + b_k sin θ), k = 1 .. 34.
// Reports progress 8 after the DC terms and 10 after the harmonic terms.
void FilterChannels(Real dcGain, Real harmonicGain, RunSink& progress);

// The literal form of FilterChannels: every cosine and sine of θ(k, n) by its
// formula, every coefficient by the window integral.
void LiteralFilterChannels(Real dcGain, Real harmonicGain, RunSink& progress);
