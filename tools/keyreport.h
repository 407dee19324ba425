// SPDX-License-Identifier: GPL-3.0-or-later
// keyreport : the answer key of the laboratory work — the table of levels and
// protection, and the instructor's HTML report with the waveforms.
#pragma once

#include <string>
#include <vector>

struct LineChoice {
    const char* key;    // command-line name
    const char* name;   // Russian name
    int type;           // lineType of the runs
};
inline constexpr LineChoice lineChoices[] = {
    {"ideal", "идеальная", 0}, {"linear", "линейные искажения", 1},
    {"nonlinear", "нелинейные искажения", 2}, {"none", "нет линии", 3}};

// Russian name of test point 1 .. 15.
const char* TestPointName(int testPoint);

// The key: a heading row, then one row per line type (ideal, linear,
// nonlinear) and timing (in phase, out of phase): signal of channel 2 alone,
// crosstalk from channel 1 and from channel 3 alone, all three on, and the
// protection against each crosstalk ("∞" where it reads no signal, "—" where
// the signal does). Levels as "-18.25 dB" or "Сигнала нет"; each from zeroed buffers.
std::vector<std::vector<std::string>> LevelTable();

// One self-contained HTML page: the key, and for each line type and timing
// the fifteen test points as small oscilloscope pictures at f1.
//  f1Text : a frequency the program accepts (already checked), decimal point
std::string ReportHtml(const std::string& f1Text);
