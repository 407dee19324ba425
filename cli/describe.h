// SPDX-License-Identifier: GPL-3.0-or-later
// describe : `lorven-key describe`, the oscilloscope's trace descriptions —
// the sentences a screen reader speaks for each test point — for an f1, line
// and timing, each run from zeroed buffers.
//   lorven-key describe --f1 HZ --line ideal|linear|nonlinear|none --timing in|out
//                       [--point N] [--ampl 1..4] [--time 1..5]
#pragma once

#include "cli/svgplot.h"
#include "engine/line.h"
#include "engine/receiver.h"

#include <string>
#include <vector>

struct DescribeRequest {
    std::string f1;                          // as typed, the fraction after a point
    LineType lineType = IdealLine;
    SyncOffset syncOffset = InPhaseOffset;
    int point = 0;                           // 1 .. 15; 0 every test point
    ScreenScale scale;
};

// The request from describe's arguments (args[0] is "describe"); false, with
// the Russian reason in error, for an unknown, repeated, missing or bad one.
bool ParseDescribe(const std::vector<std::string>& args, DescribeRequest& request, std::string& error);

// Runs the oscilloscope from zeroed buffers and puts the description of the
// requested test point (or of all fifteen), one line each, with the decimal
// comma and the screen of a display 768 pixels high or more, in out; false,
// with the run's refusal in error, when it refuses f1.
bool DescribeRun(const DescribeRequest& request, std::string& out, std::string& error);
