// SPDX-License-Identifier: GPL-3.0-or-later
// lorven-key : the instructor's answer key of the laboratory work, computed
// with the program's own engine, each case from zeroed buffers.
//   lorven-key levels [--csv]
//   lorven-key waveforms --f1 HZ --line ideal|linear|nonlinear|none --timing in|out
//   lorven-key plot --point N --f1 HZ --line ... --timing ... [--ampl P] [--time Q] [--spectrum]
//   lorven-key report --f1 HZ
// It writes to standard output only.
#include "engine/runs.h"
#include "engine/fourier.h"
#include "engine/screen.h"
#include "engine/waveform.h"
#include "tools/keyreport.h"
#include "tools/svgplot.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr char Usage[] =
    "Использование:\n"
    "  lorven-key levels [--csv]\n"
    "      уровни сигнала и переходных помех на выходе канала 2 и защищённость\n"
    "  lorven-key waveforms --f1 ГЦ --line ideal|linear|nonlinear|none --timing in|out\n"
    "      CSV пятнадцати контрольных точек (отсчёты 0..1600); дробная часть f1 через точку\n"
    "  lorven-key plot --point N --f1 ГЦ --line ... --timing ... [--ampl 1..4] [--time 1..5] [--spectrum]\n"
    "      SVG контрольной точки N, как её показывает осциллограф, или спектр её гармоник\n"
    "  lorven-key report --f1 ГЦ\n"
    "      HTML-страница: таблица уровней и осциллограммы всех точек для всех линий и видов приёма\n"
    "  lorven-key --help\n";

int Fail(const std::string& message)
{
    std::fprintf(stderr, "lorven-key: %s\n", message.c_str());
    return 2;
}

using Options = std::map<std::string, std::string>;

// "--key value" pairs from the allowed keys; flags (no value) from the allowed flags.
bool ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& keys,
                  const std::set<std::string>& flags, Options& options, std::string& error)
{
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& key = args[i];
        if (options.count(key) || (!keys.count(key) && !flags.count(key))) {
            error = args[0] + ": неизвестный или повторный аргумент " + key;
            return false;
        }
        if (flags.count(key)) {
            options[key] = "";
            continue;
        }
        if (i + 1 >= args.size()) {
            error = args[0] + ": нет значения у " + key;
            return false;
        }
        options[key] = args[++i];
    }
    for (const std::string& key : keys) {
        if (key != "--ampl" && key != "--time" && !options.count(key)) {
            error = args[0] + ": не задан " + key;
            return false;
        }
    }
    return true;
}

// A whole number in [low, high], or -1.
int SmallNumber(const std::string& text, int low, int high)
{
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high ? value : -1;
}

struct RefusalSink : SilentSink {
    std::string refusal;
    void Rejected(const std::string& message) override { refusal = message; }
};

// Runs the oscilloscope from zeroed buffers for --f1, --line and --timing.
bool Simulate(const Options& options, std::string& error, int& lineIndex)
{
    lineIndex = -1;
    for (int i = 0; i < 4; ++i)
        if (options.at("--line") == lineChoices[i].key)
            lineIndex = i;
    if (lineIndex < 0) {
        error = "--line: ideal, linear, nonlinear или none";
        return false;
    }
    const std::string& timing = options.at("--timing");
    if (timing != "in" && timing != "out") {
        error = "--timing: in или out";
        return false;
    }
    ClearTestPoints();
    RefusalSink sink;
    const std::string& f1 = options.at("--f1");
    RunOscilloscope(f1.empty() ? std::string(" ") : f1, lineChoices[lineIndex].type, timing == "in" ? 0 : 3,
                    sink, ".");
    error = sink.refusal;
    return error.empty();
}

int Levels(bool csv)
{
    const auto rows = LevelTable();
    auto width = [](const std::string& utf8) {
        std::size_t n = 0;
        for (unsigned char c : utf8)
            n += (c & 0xC0) != 0x80;
        return n;
    };
    std::vector<std::size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], width(row[i]));
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            std::string cell = row[i];
            if (csv) {
                // Plain numbers for a spreadsheet: the unit is in the heading.
                if (cell.ends_with(" dB"))
                    cell.resize(cell.size() - 3);
                std::printf("%s%s", i ? "," : "", cell.c_str());
            } else {
                std::printf("%s%s", i ? "  " : "", cell.c_str());
                if (i + 1 < row.size())
                    std::printf("%*s", static_cast<int>(widths[i] - width(cell)), "");
            }
        }
        std::printf("\n");
    }
    return 0;
}

int Waveforms(const std::vector<std::string>& args)
{
    Options options;
    std::string error;
    int line = 0;
    if (!ParseOptions(args, {"--f1", "--line", "--timing"}, {}, options, error) || !Simulate(options, error, line))
        return Fail(error);
    std::printf("# chan1OutStart=%d\nn", chan1OutStart);
    for (int tp = 1; tp <= TestPointCount; ++tp)
        std::printf(",tp%d", tp);
    std::printf("\n");
    for (int n = 0; n < BufferSamples; ++n) {
        std::printf("%d", n);
        for (int tp = 1; tp <= TestPointCount; ++tp) {
            char digits[64];
            const auto end = std::to_chars(digits, digits + sizeof digits, (*TestPointBuffer(tp))[n],
                                           std::chars_format::general, 21).ptr;
            std::printf(",%.*s", static_cast<int>(end - digits), digits);
        }
        std::printf("\n");
    }
    return 0;
}

int Plot(const std::vector<std::string>& args)
{
    Options options;
    std::string error;
    int line = 0;
    if (!ParseOptions(args, {"--point", "--f1", "--line", "--timing", "--ampl", "--time"}, {"--spectrum"},
                      options, error))
        return Fail(error);
    const int point = SmallNumber(options["--point"], 1, TestPointCount);
    const int ampl =
        options.count("--ampl") ? SmallNumber(options["--ampl"], MinAmplitudeScale, MaxAmplitudeScale) : 2;
    const int time = options.count("--time") ? SmallNumber(options["--time"], MinTimeScale, MaxTimeScale) : 1;
    if (point < 0 || ampl < 0 || time < 0)
        return Fail("plot: --point 1..15, --ampl 1..4, --time 1..5");
    if (!Simulate(options, error, line))
        return Fail(error);
    const std::string caption = "Точка " + std::to_string(point) + " (" + TestPointName(point) + "), f1 = " +
                                options["--f1"] + " Гц, линия — " + lineChoices[line].name + ", приём " +
                                (options["--timing"] == "in" ? "синфазный" : "несинфазный");
    const Waveform& w = *TestPointBuffer(point);
    if (options.count("--spectrum"))
        std::fputs(SpectrumSvg(w, point <= 9 ? MaxHarmonic : 34, "Спектр: " + caption).c_str(), stdout);
    else
        std::fputs(ScreenSvg(w, TraceStart(point), {ampl, time}, caption).c_str(), stdout);
    std::fputs("\n", stdout);
    return 0;
}

int Report(const std::vector<std::string>& args)
{
    Options options;
    std::string error;
    if (!ParseOptions(args, {"--f1"}, {}, options, error))
        return Fail(error);
    // Check f1 as the program does before computing anything.
    options["--line"] = "none";
    options["--timing"] = "in";
    int line = 0;
    if (!Simulate(options, error, line))
        return Fail(error);
    std::fputs(ReportHtml(options["--f1"]).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Fail("не задана команда; см. --help");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (command == "levels") {
        if (args.size() == 1 || (args.size() == 2 && args[1] == "--csv"))
            return Levels(args.size() == 2);
        return Fail("levels: неизвестный аргумент " + args.back());
    }
    if (command == "waveforms")
        return Waveforms(args);
    if (command == "plot")
        return Plot(args);
    if (command == "report")
        return Report(args);
    return Fail("неизвестная команда " + command + "; см. --help");
}
