// SPDX-License-Identifier: GPL-3.0-or-later
// The key's spectrum in dB against the level meter: at channel 2's output the
// bars' powers add up to the meter's reading of the same line and timing.
#include "engine/receiver.h"
#include "engine/runs.h"
#include "engine/waveform.h"
#include "cli/svgplot.h"

#include <gtest/gtest.h>

#include <cmath>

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
            double power = 0;
            for (double level : HarmonicValues(*TestPointBuffer(14), FilterHarmonics, true, toMeter))
                power += std::pow(10.0, level / 10);
            ClearTestPoints();
            const LevelReading reading = MeasureLevel({true, true, true, line, offset}, sink);
            ASSERT_TRUE(reading.hasSignal);
            EXPECT_NEAR(10 * std::log10(power), double(reading.levelDb), 0.01);
        }
    }
}
