// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/waveform.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(TrapezoidIntegral, WeighsTheEndsByHalf)
{
    Waveform ones;
    ones.fill(1);
    // Sixteen hundred ones, with both end samples halved, sum to 1599 sample periods, and
    // 9.99375e-3 / 1599 gives a period of 6.25e-6 s.
    EXPECT_NEAR(TrapezoidIntegral(ones, 1599), 9.99375e-3L, 1e-18L);
    EXPECT_EQ(TrapezoidIntegral(ones, 0), 0.5L * SamplePeriod);
    // An end index of -1 leaves no samples, so the integral is zero.
    EXPECT_EQ(TrapezoidIntegral(ones, -1), 0);

    Waveform ramp{};
    for (int n = 0; n < 1600; ++n)
        ramp[n] = n;
    // Trapezoids under a straight line are exact: ∫0..1599 n dn = 1599²/2 samples².
    EXPECT_NEAR(TrapezoidIntegral(ramp, 1599), 1599.0L * 1599 / 2 * SamplePeriod, 1e-15L);
}

TEST(FourierCoefficient, OfAConstantIsTwiceIt)
{
    Waveform c;
    c.fill(0.75L);
    EXPECT_NEAR(FourierCoefficient(c), 1.5L, 1e-18L);
    // InvWindow is 1 / 9.99375e-3, the reciprocal of the window integral above.
    EXPECT_NEAR(InvWindow, 100.06253908692933L, 1e-13L);
}

TEST(HarmonicPhase, LiesOnTheSixteenHundredPointGrid)
{
    EXPECT_EQ(HarmonicPhase(0, 1599), 0);
    // Phase is 2π·k·n/1600, so k = 1 at n = 400 gives 2π/4.
    EXPECT_NEAR(HarmonicPhase(1, 400), TwoPi / 4, 1e-18L);
    EXPECT_NEAR(HarmonicPhase(800, 1), TwoPi / 2, 1e-17L);
}

TEST(Y, TruncatesTowardZero)
{
    struct Case { Real x; std::int32_t y; };
    // Y truncates toward zero, clamps to the int32 range and maps NaN to 0.
    for (const Case c : {Case{160.5L, 160}, {0.99L, 0}, {-0.99L, 0}, {-2.9L, -2}, {2.9L, 2},
                         {49.95L, 49}, {-49.95L, -49}, {1e12L, 2147483647},
                         {-1e12L, -2147483647 - 1}, {NAN, 0}})
        EXPECT_EQ(Y(c.x), c.y) << static_cast<double>(c.x);
}

TEST(Buffers, TestPointsInDiagramOrderAndResetKeepsScratch)
{
    EXPECT_EQ(TestPointBuffer(1), &chan1Source);
    EXPECT_EQ(TestPointBuffer(8), &lineIn);
    EXPECT_EQ(TestPointBuffer(15), &chan3Out);
    // Only test points 1 to 15 have buffers.
    EXPECT_EQ(TestPointBuffer(0), nullptr);
    EXPECT_EQ(TestPointBuffer(16), nullptr);

    chan2Gate[7] = 1;
    powerScratch[3] = 2;
    chan1OutStart = 160;
    ClearTestPoints();
    EXPECT_EQ(chan2Gate[7], 0);
    EXPECT_EQ(powerScratch[3], 2);
    EXPECT_EQ(chan1OutStart, 160);
    // ClearTestPoints leaves powerScratch alone, so it is zeroed here to keep the 2 out of later
    // tests in this process.
    powerScratch.fill(0);
}
