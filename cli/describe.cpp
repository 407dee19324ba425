// SPDX-License-Identifier: GPL-3.0-or-later
// describe : the oscilloscope's trace descriptions on the command line.
#include "cli/describe.h"

#include "cli/keyargs.h"
#include "cli/keyreport.h"
#include "engine/runs.h"
#include "engine/screen.h"
#include "engine/tracetext.h"
#include "engine/waveform.h"

// Keys outside the six listed are refused, and --f1, --line and --timing must each be given;
// ReadRunChoice then turns those three into the run's f1, line and timing.
bool ParseDescribe(const std::vector<std::string>& args, DescribeRequest& request, std::string& error)
{
    KeyOptions options;
    RunChoice run;
    if (!ParseOptions(args, {"--f1", "--line", "--timing", "--point", "--ampl", "--time"}, {},
                      {"--f1", "--line", "--timing"}, options, error) ||
        !ReadRunChoice(options, run, error))
        return false;
    request.f1 = run.f1;
    request.lineType = run.line->type;
    request.syncOffset = run.offset;
    // Without --point the request is 0, meaning every test point; the check below treats a
    // negative result as a bad value.
    request.point = options.count("--point") ? SmallNumber(options["--point"], 1, TestPointCount) : 0;
    // One message covers a bad point and a bad scale alike.
    if (request.point < 0 || !ReadScale(options, request.scale)) {
        error = "describe: --point 1..15, --ampl 1..4, --time 1..5";
        return false;
    }
    return true;
}

bool DescribeRun(const DescribeRequest& request, std::string& out, std::string& error)
{
    // Each call starts the run again from zeroed buffers, so nothing carries over between
    // requests.
    if (!RunFromZero(request.f1, request.lineType, request.syncOffset, error))
        return false;
    out.clear();
    // Each test point adds its own line to out, in order from 1, with the ones not asked for
    // skipped.
    for (int tp = 1; tp <= TestPointCount; ++tp) {
        if (request.point != 0 && tp != request.point)
            continue;
        TraceView view;
        view.testPoint = tp;
        view.start = TraceStart(tp);
        view.p = request.scale.ampl;
        view.q = request.scale.time;
        view.lineType = request.lineType;
        view.syncOffset = request.syncOffset;
        // The baseline is always the tall display's, whatever screen the command runs on.
        view.baseline = ScreenBaseline(TallDisplay);
        out += DescribeTrace(*TestPointBuffer(tp), view, ",") + "\n";
    }
    return true;
}
