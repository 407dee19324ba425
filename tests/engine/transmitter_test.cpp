// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frequency.h"
#include "engine/line.h"
#include "engine/screen.h"
#include "engine/transmitter.h"
#include "engine/waveform.h"
#include "tests/engine/programbuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <string>

class Transmitter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearTestPoints();
        FormChannelSignals(TwoPi * 1000, programSignals);
        Multiplex(programSignals, lineIn);
    }
};

TEST_F(Transmitter, SourcesAndSampledChannels)
{
    EXPECT_EQ(chan1Source[0], 0);
    EXPECT_NEAR(chan1Source[40], 1, 1e-17L);      // a quarter period of 1 kHz
    EXPECT_EQ(chan1Pam[0], 1);
    EXPECT_EQ(chan1Pam[2], 0);
    EXPECT_NEAR(chan2Source[80], 1, 1e-17L);      // 500 Hz: period 320 samples
    EXPECT_NEAR(chan2Source[400], 1, 1e-17L);
    EXPECT_EQ(chan2Pam[0], 1);

    struct Sample { const Waveform* w; int n; Real v; };
    for (const Sample s : {Sample{&chan3Source, 165, 1}, {&chan3Source, 166, 0},
                           {&chan3Source, 399, 0}, {&chan3Source, 400, 1},
                           {&chan3Source, 1599, 0}, {&samplePulses, 0, 1},
                           {&samplePulses, 1, 1}, {&samplePulses, 2, 0},
                           {&samplePulses, 19, 0}, {&samplePulses, 20, 1},
                           {&samplePulses, 1581, 1}, {&samplePulses, 1582, 0}})
        EXPECT_EQ((*s.w)[s.n], s.v) << "sample " << s.n;
}

TEST_F(Transmitter, ChannelThreePulsesInNineFramesOfEveryTwenty)
{
    for (int frame = 0; frame < 80; ++frame)
        EXPECT_EQ(chan3Pam[20 * frame], frame % 20 <= 8 ? 1 : 0) << "frame " << frame;
}

TEST_F(Transmitter, GroupSignalFrames)
{
    const Real expected[20] = {1, chan1Pam[1], 0, 0, 0, 1, chan2Pam[1], 0, 0, 0,
                               1, 1, 0, 0, 0, 1, 1, 0, 0, 0};
    for (int j = 0; j < 20; ++j)
        EXPECT_EQ(lineIn[j], expected[j]) << "position " << j;
    EXPECT_GT(lineIn[1], 1);
    EXPECT_GT(lineIn[6], 1);
    EXPECT_EQ(lineIn[1595], 1);
    EXPECT_EQ(lineIn[1596], 1);
    EXPECT_EQ(lineIn[1599], 0);
    EXPECT_EQ(lineIn[1600], 0);
}

TEST_F(Transmitter, SilencedPulsesLeaveTheSyncSlotsEmpty)
{
    samplePulses.fill(0);
    Multiplex(programSignals, lineIn);
    for (int frame = 0; frame < 80; ++frame) {
        EXPECT_EQ(lineIn[20 * frame + 15], 0);
        EXPECT_EQ(lineIn[20 * frame + 16], 0);
    }
}

TEST(TransmitterFastSine, MatchesTheFormulaForAnyFrequency)
{
    for (Real f1 : {300.0L, 440.5L, 1000.0L, 2300.0L, 3400.0L}) {
        LiteralFormChannelSignals(TwoPi * f1, programSignals);
        const Waveform literal = chan1Source;
        FormChannelSignals(TwoPi * f1, programSignals);
        for (int n = 0; n < 1600; ++n)
            ASSERT_LE(std::fabs(chan1Source[n] - literal[n]), 1e-16L) << "f1 " << static_cast<double>(f1);
    }
}

namespace {

// Whether two values of a sample stand on the same pixel row at every amplitude
// scale; the time scale moves only columns.
bool SameRows(Real a, Real b)
{
    if (a == b)
        return true;
    for (int p = MinAmplitudeScale; p <= MaxAmplitudeScale; ++p)
        if (TracePoint(0, a, p, 1, 0).y != TracePoint(0, b, p, 1, 0).y)
            return false;
    return true;
}

}  // namespace

TEST(TransmitterFastSine, DrawsTheFormulasPixelsForEveryFrequencyAStudentCanType)
{
    // f1 as typed: one decimal from 300,0 to 2199,9 Hz, then the hundreds that
    // the run rounds to from 2200 Hz up. For each, the samples the screen draws
    // of the fast sine are compared with the formula's, and so is what the sine
    // feeds: test point 5 (its samples, which the multiplexer, the ideal line
    // and channel 1's gate copy into 8, 9 and 10) and those samples after the
    // nonlinear line. All of these are drawn from their first sample.
    const int drawn = TraceStart(1) + TracePoints;
    const Waveform* const fed[] = {&chan1Source, &chan1Pam, &lineOut};
    const char* const names[] = {"1", "5", "9 (nonlinear)"};
    Waveform fast[3];
    Real worst = 0;
    int frequencies = 0;
    auto compare = [&](const std::string& text) {
        ++frequencies;
        const Real omega = TwoPi * ParseTypedNumber(text, ",").value();
        FormChannelSignals(omega, programSignals);
        lineIn = chan1Pam;   // channel 1's slots of the group signal
        NonlinearLine(lineIn, lineOut);
        for (int i = 0; i < 3; ++i)
            fast[i] = *fed[i];
        for (int n = 0; n < drawn; ++n)
            chan1Source[n] = std::sin((static_cast<Real>(n) * omega) * SamplePeriod) * 1.0L;
        FormSampledSignals(programSignals);
        lineIn = chan1Pam;
        NonlinearLine(lineIn, lineOut);
        for (int n = 0; n < drawn; ++n)
            worst = std::max(worst, std::fabs(fast[0][n] - chan1Source[n]));
        for (int i = 0; i < 3; ++i)
            for (int n = 0; n < drawn; ++n)
                ASSERT_TRUE(SameRows(fast[i][n], (*fed[i])[n]))
                    << "f1 " << text << ", test point " << names[i] << ", sample " << n << ": "
                    << std::setprecision(21) << fast[i][n] << " against the formula's "
                    << (*fed[i])[n];
    };
    for (int tenths = 3000; tenths < 22000 && !HasFatalFailure(); ++tenths)
        compare(std::to_string(tenths / 10) + "," + std::to_string(tenths % 10));
    for (int hundreds = 22; hundreds <= 34 && !HasFatalFailure(); ++hundreds)
        compare(std::to_string(hundreds * 100));
    EXPECT_EQ(frequencies, 19013);
    EXPECT_LT(worst, 1e-16L);
}
