// SPDX-License-Identifier: GPL-3.0-or-later
// keycommands : the answer key's subcommands. Each takes its arguments (args[0]
// is its name), gives the key's status — 0, 2 for a refusal (told on standard
// error, nothing to write), 1 for output that could not be written whole — and
// leaves what standard output gets in out.
#pragma once

#include <string>
#include <vector>

// levels [--csv]: the table of levels and protection.
int LevelsCommand(const std::vector<std::string>& args, std::string& out);

// waveforms: the fifteen test points' samples as CSV.
int WaveformsCommand(const std::vector<std::string>& args, std::string& out);

// plot: one test point's screen, or its spectrum, as SVG.
int PlotCommand(const std::vector<std::string>& args, std::string& out);

// describe: the traces in the screen reader's words.
int DescribeCommand(const std::vector<std::string>& args, std::string& out);

// report: the HTML page, or its PDF (--pdf).
int ReportCommand(const std::vector<std::string>& args, std::string& out);

// variants: a group's key and worksheets, as PDFs in a folder.
int VariantsCommand(const std::vector<std::string>& args, std::string& out);
