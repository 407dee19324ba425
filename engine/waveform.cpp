// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/waveform.h"

#include <cmath>

// The buffers are globals with static storage, so each starts as 1601 zeros and their addresses
// are fixed before any code runs.
Waveform chan1Source{}, chan2Source{}, chan3Source{};
Waveform samplePulses{};
Waveform chan1Pam{}, chan2Pam{}, chan3Pam{};
Waveform lineIn{}, lineOut{};
Waveform chan1Gate{}, chan2Gate{}, chan3Gate{};
Waveform chan1Out{}, chan2Out{}, chan3Out{};
Waveform powerScratch{};

TestPoints& ProgramTestPoints()
{
    // The set is built on the first call. It holds the addresses of the globals above in
    // test-point order 1 .. 15, so writing through it writes those globals.
    static TestPoints points{{&chan1Source, &chan2Source, &chan3Source, &samplePulses, &chan1Pam, &chan2Pam,
                              &chan3Pam, &lineIn, &lineOut, &chan1Gate, &chan2Gate, &chan3Gate, &chan1Out,
                              &chan2Out, &chan3Out}};
    return points;
}

// Calling ProgramTestPoints here builds the set if nothing has yet, so the reference is bound to
// the field itself.
std::int32_t& chan1OutStart = ProgramTestPoints().chan1OutStart;

Waveform* TestPointBuffer(int testPoint)
{
    // operator[] does no range check, so 0 or 16 must stop here with nullptr.
    if (testPoint < 1 || testPoint > TestPointCount)
        return nullptr;
    return &ProgramTestPoints()[testPoint];
}

std::int32_t TraceStart(int testPoint)
{
    return ProgramTestPoints().TraceStart(testPoint);
}

std::int32_t TestPoints::TraceStart(int testPoint) const
{
    switch (testPoint) {
    case 13: return chan1OutStart;
    // One period of 500 Hz: a frame of 20 samples is 125 µs, so a sample is 6.25 µs and 2000 µs /
    // 6.25 µs = 320.
    case 14: return 320;
    case 15: return 399;
    default: return 0;
    }
}

void ClearTestPoints()
{
    // The dereference needs no null check because tp stays within 1 .. 15.
    for (int tp = 1; tp <= TestPointCount; ++tp)
        TestPointBuffer(tp)->fill(0);
}

Real TrapezoidIntegral(const Waveform& x, std::int32_t last)
{
    Real ends = 0, middle = 0;
    // last is clamped to 1600. A negative last runs no iteration and gives 0.
    if (last > BufferSamples - 1)
        last = BufferSamples - 1;
    for (std::int32_t i = 0; i <= last; ++i) {
        // Both ends are halved. When last is 0, sample 0 is the only end and counts once at half
        // weight.
        if (i == 0 || i == last)
            ends += x[i] * 0.5L;
        else
            middle += x[i];
    }
    return (ends + middle) * SamplePeriod;
}

Real FourierCoefficient(const Waveform& p)
{
    return (TrapezoidIntegral(p, WindowSamples - 1) * 2) * InvWindow;
}

Real HarmonicPhase(int k, int n)
{
    return (((static_cast<Real>(k) * TwoPi) * 100) * static_cast<Real>(n)) * SamplePeriod;
}

std::int32_t Y(Real x)
{
    if (std::isnan(x))
        return 0;
    const Real t = std::trunc(x);
    // NaN is handled first because every comparison with it is false. Truncating before the bounds
    // test lets 2147483647.9 saturate instead of overflowing the cast; −2.7 gives −2.
    if (t >= 2147483647.0L)
        return 2147483647;
    if (t <= -2147483648.0L)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(t);
}
