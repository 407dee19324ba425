// SPDX-License-Identifier: GPL-3.0-or-later
// keyreport : the answer key of the laboratory work — the table of levels and
// protection, and the instructor's HTML report with the waveforms.
#pragma once

#include "cli/svgplot.h"
#include "engine/line.h"
#include "engine/real.h"
#include "engine/receiver.h"
#include "engine/runsink.h"

#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

struct LineChoice {
    const char* key;    // command-line name
    const char* name;   // Russian name
    LineType type;      // lineType of the runs
};
inline constexpr LineChoice lineChoices[] = {
    {"ideal", "идеальная", IdealLine}, {"linear", "линейные искажения", LinearDistortion},
    {"nonlinear", "нелинейные искажения", NonlinearDistortion}, {"none", "нет линии", BlankLine}};

// Russian name of test point 1 .. 15.
const char* TestPointName(int testPoint);

// The key: a heading row, then one row per line type (ideal, linear,
// nonlinear) and timing (in phase, out of phase): signal of channel 2 alone,
// crosstalk from channel 1 and from channel 3 alone, all three on, and the
// protection against each crosstalk ("∞" where it reads no signal, "—" where
// the signal does). Levels as "-18.25 dB" or "Сигнала нет"; each from zeroed buffers.
//  decimalSeparator : "." for a spreadsheet, "," for a Russian reader
std::vector<std::vector<std::string>> LevelTable(std::string_view decimalSeparator);

// The caption's "f1 = 3400 Гц (введено 3449)": the f1 the run used and, where
// its rounding changed the typed value, that value; numbers with the decimal comma.
//  f1Text : a frequency the program accepts (already checked), decimal point
std::string FrequencyCaption(std::string_view f1Text);

// One self-contained HTML page, which also reads as XML: the key, and for each
// line type and timing the fifteen test points as small oscilloscope pictures
// at f1 with their scale. It prints on A4: the key with the first set of
// pictures, then one set a page.
//  f1Text : a frequency the program accepts (already checked), decimal point
std::string ReportHtml(const std::string& f1Text);

// Which pictures the key shows for each variant: every chosen point for every
// chosen line and timing, at one scale.
struct KeyPictures {
    std::vector<int> points;              // 1 .. 15
    std::vector<LineType> lineTypes;
    std::vector<SyncOffset> offsets;
    ScreenScale scale;
};

// Runs the oscilloscope from zeroed buffers for f1 as typed; false, with the
// run's refusal in error, when it refuses f1. An empty f1 is refused here: the
// program's entry ignores an empty text, and the key would have nothing to compute.
bool RunFromZero(const std::string& f1, LineType line, SyncOffset offset, std::string& error);

// A run's sink that keeps the refusal of a typed f1 and ignores the rest.
struct RefusalSink : SilentSink {
    std::string refusal;
    void Rejected(const std::string& message) override { refusal = message; }
};
