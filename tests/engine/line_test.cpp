// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/line.h"
#include "engine/waveform.h"
#include "tests/engine/programbuffers.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Zeroes the whole program-wide line input first, so sample 1600 and anything f does not reach
// stay 0, then fills samples 0 to 1599 from f.
void FillLineIn(Real (*f)(int n))
{
    lineIn.fill(0);
    for (int n = 0; n < 1600; ++n)
        lineIn[n] = f(n);
}
}  // namespace

TEST(Line, ZeroInGivesZeroOutForEveryModel)
{
    lineIn.fill(0);
    lineOut.fill(7);
    // Every other output sample starts at 7, so a sample a model leaves unwritten fails the check;
    // the check below also expects zero at sample 1600.
    lineOut[1600] = 0;
    // The unary plus turns each captureless lambda into a plain function pointer, so all three fit
    // one list of void(*)().
    for (void (*model)() : {+[] { CopyLine(lineIn, lineOut); }, +[] { NonlinearLine(lineIn, lineOut); },
                            +[] { NoStageProgress s; LinearLine(lineIn, lineOut, s); }}) {
        model();
        for (int n = 0; n <= 1600; ++n)
            ASSERT_EQ(lineOut[n], 0) << "sample " << n;
    }
}

TEST(LinearLine, PassesTheConstantTermUnattenuated)
{
    // Every harmonic sums to zero over the 1600 samples, so the plain mean of
    // the output is its constant term a0/2, the trapezoidal mean of the input.
    FillLineIn([](int) { return 0.625L; });
    NoStageProgress sink;
    LinearLine(lineIn, lineOut, sink);
    Real sum = 0;
    for (int n = 0; n < 1600; ++n)
        sum += lineOut[n];
    EXPECT_NEAR(sum / 1600, 0.625L, 1e-15L);
    EXPECT_EQ(lineOut[1600], 0);
}

TEST(LinearLine, CosineTermsAtHalfWeightSineTermsAtFull)
{
    NoStageProgress sink;
    // The ratio out/in is read at two samples per wave, so harmonic 10 as a cosine comes out at
    // about 0.4775 of its input and as a sine at about 0.9556, twice that.
    FillLineIn([](int n) { return std::cos(HarmonicPhase(10, n)); });
    LinearLine(lineIn, lineOut, sink);
    for (int n : {160, 800})
        EXPECT_NEAR(lineOut[n] / lineIn[n], 0.4775L, 0.0005L) << "sample " << n;

    FillLineIn([](int n) { return std::sin(HarmonicPhase(10, n)); });
    LinearLine(lineIn, lineOut, sink);
    for (int n : {200, 840})
        EXPECT_NEAR(lineOut[n] / lineIn[n], 0.9556L, 0.0005L) << "sample " << n;
}

TEST(LinearLine, AttenuationSwitchesLawAfterTenKilohertz)
{
    struct Case { int k; Real h; Real tolerance; };
    // On the 100 Hz harmonic grid, k = 100 is 10 kHz, so 100 and 101 sit on either side of the
    // change of law; each tolerance matches the digits its expected value carries.
    for (const Case c : {Case{1, 1.004710L, 1e-6L}, {10, 1.04713L, 1e-9L}, {100, 1.091341L, 1e-6L},
                         {101, 1.092736L, 1e-6L}, {400, 1.1334L, 1e-4L}, {800, 1.1878L, 1e-4L}})
        EXPECT_NEAR(AttenuationFactor(c.k), c.h, c.tolerance) << "k " << c.k;
}

TEST(LinearLine, MatchesItsLiteralForm)
{
    // An irregular input in steps of 1/6 from 0 to 2: for n = 1, 7919 % 13 = 2, which gives 1/3.
    FillLineIn([](int n) { return static_cast<Real>((n * 7919) % 13) / 6; });
    NoStageProgress sink;
    LiteralLinearLine(lineIn, lineOut, sink);
    // The literal result is copied out because LinearLine writes the same lineOut.
    const Waveform literal = lineOut;
    LinearLine(lineIn, lineOut, sink);
    for (int n = 0; n <= 1600; ++n)
        ASSERT_NEAR(lineOut[n], literal[n], 1e-13L) << "sample " << n;
}

TEST(LinearLine, ReportsEachQuarterOfItsWorkInOrder)
{
    lineIn.fill(0);
    // Only the progress reports matter here, so the input is silence; each report is recorded as a
    // (part, of) pair.
    RecordingStage fast, literal;
    LinearLine(lineIn, lineOut, fast);
    LiteralLinearLine(lineIn, lineOut, literal);
    EXPECT_EQ(fast.parts, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(literal.parts, fast.parts);
}

TEST(NonlinearLine, CubicCharacteristic)
{
    lineIn.fill(0);
    const Real in[] = {0, 0.5L, 1, 2, -1};
    // The expected values fit y = 0.9x + 0.1x² − 0.09x³: for x = 2 that is 1.8 + 0.4 − 0.72 =
    // 1.48.
    const Real out[] = {0, 0.46375L, 0.91L, 1.48L, -0.71L};
    for (int i = 0; i < 5; ++i)
        lineIn[i] = in[i];
    NonlinearLine(lineIn, lineOut);
    // With no constant term, zero in must give exactly zero out.
    EXPECT_EQ(lineOut[0], 0);
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(lineOut[i], out[i], 1e-17L) << "x " << static_cast<double>(in[i]);
    EXPECT_EQ(lineOut[1600], 0);
}
