// SPDX-License-Identifier: GPL-3.0-or-later
// tracetext : what the oscilloscope screen shows, in words — for a student who
// cannot see it. Read from the samples of a trace that fall on the screen at
// its scales: a flat line, pulses (height, width, spacing, bursts, and the
// period of their envelope where the heights follow a signal) or a continuous
// signal (its extremes, its period where it repeats on the screen, otherwise
// its rises and falls, and whether it is a sine). Volts and microseconds.
#pragma once

#include "engine/runs.h"
#include "engine/waveform.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// How a trace is drawn and what produced it.
struct TraceView {
    int testPoint = 1;                 // 1 .. 15
    int start = 0;                     // first sample drawn, start + 600 ≤ 1600
    int p = 2;                         // amplitude scale 1 .. 4 (50·p pixels per volt)
    int q = 1;                         // time scale 1 .. 5 (q pixels per sample)
    LineType lineType = NoLineChosen;
    SyncOffset syncOffset = InPhaseOffset;
    int baseline = 250;                // y of the zero line, pixels
    // The run that wrote the buffers: the oscilloscope's own, or the level
    // meter's, with its switches (the line and timing above are then the meter's).
    bool levelMeterRun = false;
    std::array<bool, 3> channelsOn{};  // the meter's switches f1, f2, f3 and СИ
};

// One sentence in Russian, e.g. "КТ 1: синусоида, от −1,00 до 1,00 В, период
// 1000 мкс; линия идеальная, приём синфазный; 1 дел = 0,2 В, 125 мкс".
//  decimalSeparator : the user's decimal separator, UTF-8
std::string DescribeTrace(const Waveform& w, const TraceView& view,
                          std::string_view decimalSeparator = ",");

// What a scale track bar's position means: "1 дел = 0,133 В" (amplitude
// scale p = 1 .. 4) or "1 дел = 125 мкс" (time scale q = 1 .. 5).
std::string AmplitudeScaleText(int p, std::string_view decimalSeparator = ",");
std::string TimeScaleText(int q, std::string_view decimalSeparator = ",");

// A level meter reading with what it was measured with, as it is announced:
// "Показание −18,25 dB; линия идеальная, приём синфазный, включены f2".
//  reading : the meter's text (LevelText)
std::string LevelAnnouncement(const std::string& reading, const LevelSettings& settings);

// The same reading once the switches, line or timing no longer match it.
std::string StaleLevelAnnouncement(const std::string& reading, const LevelSettings& settings);

// The measuring cursor: a keyboard cursor on the screen that stands on one
// of the samples shown, k = 0 .. ShownSamples(q) − 1 from the left edge, and
// reads the sample itself, not its pixels.
//  q : time scale 1 .. 5
int ShownSamples(int q);

// "t = 125 мкс, U = 0,62 В": where sample k stands and its value.
std::string CursorText(const Waveform& w, const TraceView& view, int k, std::string_view decimalSeparator = ",");

// Between a second cursor at `reference` and the cursor at k:
// "Δt = 1000 мкс, ΔU = 0,00 В, 1/Δt = 1000 Гц" (no 1/Δt when Δt is 0).
std::string CursorDeltaText(const Waveform& w, const TraceView& view, int reference, int k,
                            std::string_view decimalSeparator = ",");

// The sample of the next edge after k (direction +1) or before it (−1): where
// the trace crosses the middle of its swing on the screen. k when there is none.
int NextEdge(const Waveform& w, const TraceView& view, int k, int direction);

// The sample of the next maximum (or minimum) after k, ripples smaller than
// the trace's turns ignored as in its description; k when there is none.
int NextExtreme(const Waveform& w, const TraceView& view, int k, bool maximum);
