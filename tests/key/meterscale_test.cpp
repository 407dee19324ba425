// SPDX-License-Identifier: GPL-3.0-or-later
// The key's spectrum in dB against the level meter: at channel 2's output the
// bars' powers add up to the meter's reading of the same line and timing, and
// the bars the chart leaves out are below what the meter can tell apart.
#include "engine/receiver.h"
#include "engine/runs.h"
#include "engine/waveform.h"
#include "cli/svgplot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(KeySpectrum, LevelsAddUpToTheMeterReading)
{
    // The meter runs channel 1 at 500 Hz with all three channels on.
    const Real toMeter = levelMeterGains.harmonic / oscilloscopeGains.harmonic;
    for (LineType line : measuredLines) {
        for (SyncOffset offset : bothTimings) {
            SCOPED_TRACE(testing::Message() << "line " << line << ", offset " << offset);
            SilentSink sink;
            ClearTestPoints();
            RunOscilloscope("500", line, offset, sink, ".");
            // Every bar, and the bars the chart draws: both read as the meter does.
            const std::vector<double> levels =
                HarmonicValues(*TestPointBuffer(14), FilterHarmonics, true, toMeter);
            const double floor = MeterFloor(levels);
            double power = 0, drawn = 0;
            for (double level : levels) {
                power += std::pow(10.0, level / 10);
                drawn += level > floor ? std::pow(10.0, level / 10) : 0;
            }
            ClearTestPoints();
            const LevelReading reading = MeasureLevel({true, true, true, line, offset}, sink);
            ASSERT_TRUE(reading.hasSignal);
            EXPECT_NEAR(10 * std::log10(power), double(reading.levelDb), 0.01);
            EXPECT_NEAR(10 * std::log10(drawn), double(reading.levelDb), 0.01);
            EXPECT_LT(10 * std::log10(power / drawn), 0.005);
        }
    }
}

TEST(KeySpectrum, MeterFloorLeavesOutOnlyWhatTheMeterCannotTell)
{
    // 1e-2 V² of signal: the meter tells apart 1,15e-5 V² (0,005 dB of it).
    const double none = -HUGE_VAL;
    const struct {
        std::vector<double> levels;
        double floor;
    } cases[] = {
        {{-20, -66, -66, -66, -66}, -66},   // a flat floor: 4 × 2,5e-7, all of it goes
        {{-20, -40}, none},                 // 1e-4: the meter reads 0,04 dB more with it
        {{-20, -50, -50}, none},            // one 1e-5 would fit, but not one of two equal
        {{-20, -70, -50, -45}, -50},        // the smallest first, as many as fit
        {{-20, none, -80}, -80},            // nothing at all (−inf) is no component
        {{none, none}, none},
        {{}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.levels));
        EXPECT_EQ(MeterFloor(c.levels), c.floor);
    }
}

TEST(KeySpectrum, IdealLineInPhaseShowsChannelTwoAlone)
{
    // The meter reads channel 2 alone and all three channels the same here: it
    // finds no crosstalk. Above the floor stand only channel 2's own 500 Hz
    // and the constant term, not the flat −65,8 dB of every other harmonic.
    const Real toMeter = levelMeterGains.harmonic / oscilloscopeGains.harmonic;
    SilentSink sink;
    ClearTestPoints();
    RunOscilloscope("1000", IdealLine, InPhaseOffset, sink, ".");
    const std::vector<double> levels = HarmonicValues(*TestPointBuffer(14), FilterHarmonics, true, toMeter);
    const double floor = MeterFloor(levels);
    std::vector<int> shown;
    for (int k = 0; k <= FilterHarmonics; ++k)
        if (levels[k] > floor)
            shown.push_back(k);
    EXPECT_EQ(shown, (std::vector<int>{0, 5}));
}

TEST(KeySpectrum, AnalysesSamplesUpToTheWindowsEndOnly)
{
    // Sample 1600 lies past the analysis window: whatever it holds, no bar moves.
    SilentSink sink;
    ClearTestPoints();
    RunOscilloscope("1000", IdealLine, InPhaseOffset, sink, ".");
    Waveform w = *TestPointBuffer(14);
    ASSERT_NE(w[WindowSamples - 1], 0);
    for (bool decibels : {false, true}) {
        w[WindowSamples] = 0;
        const std::vector<double> before = HarmonicValues(w, FilterHarmonics, decibels);
        w[WindowSamples] = w[WindowSamples - 1];
        EXPECT_EQ(HarmonicValues(w, FilterHarmonics, decibels), before);
    }
}
