// SPDX-License-Identifier: GPL-3.0-or-later
// describe : the oscilloscope's trace descriptions on the command line.
#include "cli/describe.h"

#include "cli/keyreport.h"
#include "engine/receiver.h"
#include "engine/runs.h"
#include "engine/screen.h"
#include "engine/tracetext.h"
#include "engine/waveform.h"

#include <map>

bool ParseDescribe(const std::vector<std::string>& args, DescribeRequest& request, std::string& error)
{
    static const char* const keys[] = {"--f1", "--line", "--timing", "--point", "--ampl", "--time"};
    std::map<std::string, std::string> options;
    for (std::size_t i = 1; i < args.size(); i += 2) {
        bool known = false;
        for (const char* key : keys)
            known = known || args[i] == key;
        if (!known || options.count(args[i])) {
            error = "describe: неизвестный или повторный аргумент " + args[i];
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "describe: нет значения у " + args[i];
            return false;
        }
        options[args[i]] = args[i + 1];
    }
    for (const char* key : {"--f1", "--line", "--timing"}) {
        if (!options.count(key)) {
            error = std::string("describe: не задан ") + key;
            return false;
        }
    }
    static const char* const lines[] = {"ideal", "linear", "nonlinear", "none"};
    request.lineType = -1;
    for (int i = 0; i < 4; ++i)
        if (options["--line"] == lines[i])
            request.lineType = i;
    const std::string& timing = options["--timing"];
    request.f1 = options["--f1"];
    request.syncOffset = timing == "out" ? OutOfPhaseOffset : InPhaseOffset;
    request.point = options.count("--point") ? SmallNumber(options["--point"], 1, TestPointCount) : 0;
    request.p = options.count("--ampl") ? SmallNumber(options["--ampl"], MinAmplitudeScale, MaxAmplitudeScale) : 2;
    request.q = options.count("--time") ? SmallNumber(options["--time"], MinTimeScale, MaxTimeScale) : 1;
    if (request.lineType < 0)
        error = "--line: ideal, linear, nonlinear или none";
    else if (timing != "in" && timing != "out")
        error = "--timing: in или out";
    else if (request.point < 0 || request.p < 0 || request.q < 0)
        error = "describe: --point 1..15, --ampl 1..4, --time 1..5";
    else if (request.f1.empty())
        error = "пустое значение --f1";
    return error.empty();
}

bool DescribeRun(const DescribeRequest& request, std::string& out, std::string& error)
{
    ClearTestPoints();
    RefusalSink sink;
    RunOscilloscope(request.f1, request.lineType, request.syncOffset, sink, ".");
    error = sink.refusal;
    if (!error.empty())
        return false;
    out.clear();
    for (int tp = 1; tp <= TestPointCount; ++tp) {
        if (request.point != 0 && tp != request.point)
            continue;
        TraceView view;
        view.testPoint = tp;
        view.start = TraceStart(tp);
        view.p = request.p;
        view.q = request.q;
        view.lineType = request.lineType;
        view.syncOffset = request.syncOffset;
        view.baseline = ScreenBaseline(TallDisplay);
        out += DescribeTrace(*TestPointBuffer(tp), view, ",") + "\n";
    }
    return true;
}
