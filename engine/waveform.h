// SPDX-License-Identifier: GPL-3.0-or-later
// waveform : the sampled waveform type, the program-wide test-point buffers,
// the window integral, the Fourier convention and the truncating conversion Y.
#pragma once

#include "engine/real.h"

#include <array>
#include <cstdint>

// 1601 samples; sample n stands for the instant n × SamplePeriod. The engine
// computes samples 0 .. 1599; sample 1600 is always 0.
using Waveform = std::array<Real, BufferSamples>;

// The fifteen test points of the block diagram, in their numbering, and the
// level measurement's scratch. One set for the whole program, 0 at start-up.
extern Waveform chan1Source, chan2Source, chan3Source;   // 1, 2, 3
extern Waveform samplePulses;                            // 4
extern Waveform chan1Pam, chan2Pam, chan3Pam;            // 5, 6, 7
extern Waveform lineIn, lineOut;                         // 8, 9
extern Waveform chan1Gate, chan2Gate, chan3Gate;         // 10, 11, 12
extern Waveform chan1Out, chan2Out, chan3Out;            // 13, 14, 15
extern Waveform powerScratch;

// The program's test points' first sample drawn for test point 13 (one
// period of f1 in samples), under the name the key and the tests know it by.
extern std::int32_t& chan1OutStart;

inline constexpr int TestPointCount = 15;

// The fifteen test points' buffers by their numbers, and the first sample of
// test point 13's trace: what a run writes and the oscilloscope draws.
struct TestPoints {
    std::array<Waveform*, TestPointCount> buffers;   // test point n at [n - 1]
    std::int32_t chan1OutStart = 0;                  // one period of f1 in samples, set by the oscilloscope run

    //  testPoint : 1 .. 15
    Waveform& operator[](int testPoint) const { return *buffers[testPoint - 1]; }

    // The first sample the oscilloscope draws of test point 1 .. 15: one
    // period of f1 in for 13 (chan1OutStart), one period of 500 Hz for 14,
    // 399 for 15, 0 for the others.
    std::int32_t TraceStart(int testPoint) const;
};

// The program-wide buffers above, which the windows show.
TestPoints& ProgramTestPoints();

// Test point 1 .. 15 to its program-wide buffer; nullptr outside that range.
Waveform* TestPointBuffer(int testPoint);

// ProgramTestPoints().TraceStart(testPoint).
std::int32_t TraceStart(int testPoint);

// Sets all 1601 samples of the fifteen test-point buffers to 0
// (the oscilloscope's reset); powerScratch and chan1OutStart are kept.
void ClearTestPoints();

// Trapezoidal integral of x over samples 0 .. last (last ≤ 1600), in
// seconds × signal units; 0 when last < 0.
Real TrapezoidIntegral(const Waveform& x, std::int32_t last);

// Fourier coefficient of a product waveform p over the window:
// (TrapezoidIntegral(p, 1599) × 2) × (1/T).
Real FourierCoefficient(const Waveform& p);

// Harmonic phase θ(k, n) = (((k × 2π) × 100) × n) × SamplePeriod, each product rounded.
Real HarmonicPhase(int k, int n);

// x truncated toward zero; saturates outside the 32-bit range, 0 for NaN.
std::int32_t Y(Real x);
