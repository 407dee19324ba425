// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/receiver.h"
#include "engine/transmitter.h"
#include "engine/line.h"
#include "engine/waveform.h"
#include "tests/engine/programbuffers.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// SetUp forms the three channel signals, multiplexes them into lineIn and passes them through
// CopyLine into lineOut, so each test gates a line it can compare with lineIn.
class Receiver : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearTestPoints();
        FormChannelSignals(TwoPi * 1000, programSignals);
        Multiplex(programSignals, lineIn);
        CopyLine(lineIn, lineOut);
    }
};

TEST_F(Receiver, InPhaseEachGatePassesItsOwnSlot)
{
    GateChannels(lineOut, InPhaseOffset, programGates);
    // 80 frames of 20 samples make up the 1600-sample window; channel 2's gate holds line samples
    // 5 to 9 of each frame at positions 0 to 4. For example, f = 3, j = 2 gives chan2Gate[62] =
    // lineIn[67].
    for (int f = 0; f < 80; ++f) {
        for (int j = 0; j <= 4; ++j) {
            ASSERT_EQ(chan1Gate[20 * f + j], lineIn[20 * f + j]);
            ASSERT_EQ(chan2Gate[20 * f + j], lineIn[20 * f + j + 5]);
        }
        // Sample 7 of a frame lies outside channel 1's slot.
        if (f < 79) {
            ASSERT_EQ(chan1Gate[20 * f + 7], 0);
        }
    }
}

TEST_F(Receiver, OutOfPhaseEachGateTakesTheNextSlot)
{
    GateChannels(lineOut, OutOfPhaseOffset, programGates);
    for (int f = 0; f < 79; ++f) {
        // The gate reads three samples later on the line: sample 20f + 2 of the gate takes sample
        // 20f + 5.
        ASSERT_EQ(chan1Gate[20 * f + 2], lineIn[20 * f + 5]);   // channel 2's pulse
        ASSERT_EQ(chan1Gate[20 * f], 0);
        ASSERT_EQ(chan3Gate[20 * f + 2], 1);                    // the sync pulse
    }
}

// The gates are preset to 5, except sample 1600.
TEST_F(Receiver, LastFrameIsClearedWhereTheSlotsReachPastTheWindow)
{
    // Earlier contents must not survive into the samples the gate cannot fill.
    for (Waveform* g : {&chan1Gate, &chan2Gate, &chan3Gate})
        g->fill(5);
    for (Waveform* g : {&chan1Gate, &chan2Gate, &chan3Gate})
        (*g)[1600] = 0;
    lineOut.fill(0);
    struct Case { SyncOffset offset; int lastFilled; };
    // lastFilled + offset is the line sample the gate reads into its last filled sample. In phase,
    // 1584 is sample 4 of the last frame (20·79 + 4). Out of phase, 1581 reads line sample 1584.
    for (const Case c : {Case{InPhaseOffset, 1584}, Case{OutOfPhaseOffset, 1581}}) {
        // Reset to 5 so that the 0.25 can only come from the gate.
        chan1Gate[c.lastFilled] = 5;
        lineOut[c.lastFilled + c.offset] = 0.25L;
        GateChannels(lineOut, c.offset, programGates);
        EXPECT_EQ(chan1Gate[c.lastFilled], 0.25L) << "offset " << c.offset;
        for (int n = c.lastFilled + 1; n <= 1599; ++n)
            ASSERT_EQ(chan1Gate[n], 0) << "offset " << c.offset << " sample " << n;
        EXPECT_EQ(chan1Gate[1600], 0);
        // Removes the marker so the next case starts from a silent line.
        lineOut[c.lastFilled + c.offset] = 0;
    }
}

// Silence through both gate timings and the filter must stay silent in every buffer; progress
// comes as part 1 of 3, then part 3 of 3.
TEST_F(Receiver, FilterOfSilenceIsSilentAndReportsAThirdThenAll)
{
    lineOut.fill(0);
    for (SyncOffset offset : bothTimings) {
        GateChannels(lineOut, offset, programGates);
        RecordingStage sink;
        FilterChannels(programGates, programOutputs, {2, 4}, sink);
        EXPECT_EQ(sink.parts, (std::vector<std::pair<int, int>>{{1, 3}, {3, 3}}));
        for (const Waveform* w : {&chan1Gate, &chan2Gate, &chan3Gate, &chan1Out, &chan2Out, &chan3Out})
            for (int n = 0; n <= 1600; ++n)
                ASSERT_EQ((*w)[n], 0);
    }
}

TEST_F(Receiver, FilterMatchesItsLiteralForm)
{
    GateChannels(lineOut, OutOfPhaseOffset, programGates);
    RecordingStage fastSink, literalSink;
    LiteralFilterChannels(programGates, programOutputs, {0.5L, 1}, literalSink);
    // Copied before FilterChannels overwrites the same output buffers.
    const Waveform literal[3] = {chan1Out, chan2Out, chan3Out};
    FilterChannels(programGates, programOutputs, {0.5L, 1}, fastSink);
    const Waveform* fast[3] = {&chan1Out, &chan2Out, &chan3Out};
    for (int c = 0; c < 3; ++c)
        for (int n = 0; n <= 1600; ++n)
            ASSERT_NEAR((*fast[c])[n], literal[c][n], 1e-13L) << "channel " << c + 1 << " sample " << n;
    EXPECT_EQ(fastSink.parts, literalSink.parts);
}

TEST(FilterChannels, PassesHarmonicsUpTo3400HzAndNoneAbove)
{
    // An ideal low-pass filter on the 100 Hz grid: with the level meter's gains
    // a harmonic up to 34 comes out as it went in, one from 35 on not at all
    // (away from the window's ends, up to the leakage of a 9.99375 ms window).
    struct Case { int k; Real gain; };
    // Harmonics 1 and 34 (100 Hz and 3400 Hz) must pass at gain 1, harmonic 35 (3500 Hz) at gain
    // 0.
    for (const Case c : {Case{1, 1}, {34, 1}, {35, 0}}) {
        for (int n = 0; n < 1600; ++n) {
            chan1Gate[n] = std::sin(HarmonicPhase(c.k, n));
            chan2Gate[n] = std::cos(HarmonicPhase(c.k, n));
            chan3Gate[n] = 0;
        }
        NoStageProgress sink;
        FilterChannels(programGates, programOutputs, {0.5L, 1}, sink);
        Real worst = 0;
        // The first and last 160 samples, a tenth of the window at each end, are left out of the
        // comparison.
        for (int n = 160; n < 1440; ++n)
            worst = std::max({worst, std::fabs(chan1Out[n] - c.gain * chan1Gate[n]),
                              std::fabs(chan2Out[n] - c.gain * chan2Gate[n])});
        EXPECT_LT(worst, 0.01L) << "harmonic " << c.k;
    }
    // ClearTestPoints, also the fixture's first step, runs after the tones so that the next test
    // does not start from them.
    ClearTestPoints();
}
