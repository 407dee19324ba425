// SPDX-License-Identifier: GPL-3.0-or-later
// lorven-key : the instructor's answer key of the laboratory work, computed
// with the program's own engine, each case from zeroed buffers.
//   lorven-key levels [--csv]
//   lorven-key waveforms --f1 HZ --line ideal|linear|nonlinear|none --timing in|out
//   lorven-key plot --point N --f1 HZ --line ... --timing ... [--ampl P] [--time Q] [--spectrum [--db]]
//   lorven-key report --f1 HZ
// It writes to standard output only, all at the end: a refusal (status 2)
// writes nothing there, and output that cannot be written all the way is an
// error (status 1), never a short file that looks complete.
#include "engine/runs.h"
#include "engine/fourier.h"
#include "engine/receiver.h"
#include "engine/screen.h"
#include "engine/waveform.h"
#include "tools/keyreport.h"
#include "tools/svgplot.h"

#include <cerrno>
#include <csignal>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr char Usage[] =
    "Использование:\n"
    "  lorven-key levels [--csv]\n"
    "      уровни сигнала и переходных помех на выходе канала 2 и защищённость\n"
    "  lorven-key waveforms --f1 ГЦ --line ideal|linear|nonlinear|none --timing in|out\n"
    "      CSV пятнадцати контрольных точек (отсчёты 0..1600); дробная часть f1 через точку\n"
    "  lorven-key plot --point N --f1 ГЦ --line ... --timing ... [--ampl 1..4] [--time 1..5] [--spectrum [--db]]\n"
    "      SVG контрольной точки N, как её показывает осциллограф, или спектр её гармоник\n"
    "      (--db: уровни гармоник в дБ, как у измерителя уровня)\n"
    "  lorven-key report --f1 ГЦ\n"
    "      HTML-страница: таблица уровней и осциллограммы всех точек для всех линий и видов приёма\n"
    "  lorven-key --help\n";

// The message with control characters written as \xNN: an argument echoed
// back must not reach the terminal as an escape sequence.
std::string Printable(const std::string& message)
{
    std::string out;
    for (unsigned char c : message) {
        if (c < 0x20 || c == 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += char(c);
        }
    }
    return out;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "lorven-key: %s\n", Printable(message).c_str());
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
    if (f1.empty()) {
        // The program's entry ignores an empty text; the key has nothing to compute.
        error = "пустое значение --f1";
        return false;
    }
    RunOscilloscope(f1, lineChoices[lineIndex].type, timing == "in" ? 0 : 3, sink, ".");
    error = sink.refusal;
    return error.empty();
}

// The key as a table for the eye (the unit in the headings only) or as CSV,
// whose level and protection columns hold a number or nothing: what stands
// in place of a number ("Сигнала нет", "∞", "—") goes to the last column.
std::string Levels(bool csv)
{
    // Points for programs reading the CSV, commas for a Russian reader.
    auto rows = LevelTable(csv ? "." : ",");
    constexpr std::size_t FirstNumber = 2;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string notes;
        for (std::size_t i = FirstNumber; i < rows[r].size(); ++i) {
            std::string& cell = rows[r][i];
            if (r == 0)
                continue;
            if (cell.ends_with(" dB")) {
                cell.resize(cell.size() - 3);
            } else if (csv) {
                std::string name = rows[0][i];
                if (name.ends_with(" [дБ]"))
                    name.resize(name.size() - std::string_view(" [дБ]").size());
                notes += (notes.empty() ? "" : "; ") + name + ": " + cell;
                cell.clear();
            }
        }
        if (csv)
            rows[r].push_back(r == 0 ? "примечание" : notes);
    }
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
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            std::string cell = row[i];
            if (csv) {
                out += (i ? "," : "") + cell;
            } else {
                out += (i ? "  " : "") + cell;
                if (i + 1 < row.size())
                    out.append(widths[i] - width(cell), ' ');
            }
        }
        out += "\n";
    }
    return out;
}

int Waveforms(const std::vector<std::string>& args, std::string& out)
{
    Options options;
    std::string error;
    int line = 0;
    if (!ParseOptions(args, {"--f1", "--line", "--timing"}, {}, options, error) || !Simulate(options, error, line))
        return Fail(error);
    constexpr Real MicrosecondsPerSample = 6.25L;   // SamplePeriod, exact in binary
    // The header first, as spreadsheets expect; the instant of each sample in
    // microseconds; the start of point 13's trace on the first row only.
    out = "n,t [мкс]";
    for (int tp = 1; tp <= TestPointCount; ++tp)
        out += ",tp" + std::to_string(tp);
    out += ",chan1OutStart\n";
    for (int n = 0; n < BufferSamples; ++n) {
        char digits[64];
        out += std::to_string(n) + ',';
        out.append(digits, std::to_chars(digits, digits + sizeof digits, n * MicrosecondsPerSample).ptr);
        for (int tp = 1; tp <= TestPointCount; ++tp) {
            const auto end = std::to_chars(digits, digits + sizeof digits, (*TestPointBuffer(tp))[n],
                                           std::chars_format::general, 21).ptr;
            out += ',';
            out.append(digits, end);
        }
        out += ',' + (n == 0 ? std::to_string(chan1OutStart) : std::string()) + "\n";
    }
    return 0;
}

int Plot(const std::vector<std::string>& args, std::string& out)
{
    Options options;
    std::string error;
    int line = 0;
    if (!ParseOptions(args, {"--point", "--f1", "--line", "--timing", "--ampl", "--time"}, {"--spectrum", "--db"},
                      options, error))
        return Fail(error);
    const int point = SmallNumber(options["--point"], 1, TestPointCount);
    const int ampl =
        options.count("--ampl") ? SmallNumber(options["--ampl"], MinAmplitudeScale, MaxAmplitudeScale) : 2;
    const int time = options.count("--time") ? SmallNumber(options["--time"], MinTimeScale, MaxTimeScale) : 1;
    if (point < 0 || ampl < 0 || time < 0)
        return Fail("plot: --point 1..15, --ampl 1..4, --time 1..5");
    const bool spectrum = options.count("--spectrum");
    if (options.count("--db") && !spectrum)
        return Fail("plot: --db только вместе с --spectrum");
    if (!Simulate(options, error, line))
        return Fail(error);
    const std::string caption = "Точка " + std::to_string(point) + " (" + TestPointName(point) + "), " +
                                FrequencyCaption(options["--f1"]) + ", линия — " + lineChoices[line].name +
                                ", приём " + (options["--timing"] == "in" ? "синфазный" : "несинфазный");
    const Waveform& w = *TestPointBuffer(point);
    // The filters pass nothing above their last harmonic, 3.4 kHz; every other
    // point is drawn to the grid's end, 80 kHz.
    const int kMax = point >= 13 ? FilterHarmonics : MaxHarmonic;
    if (spectrum) {
        // The oscilloscope run amplifies the filters' outputs more than the
        // level measurement does; levels in dB are brought to the meter's
        // gains, so that the bars of points 13–15 add up to what the meter reads.
        static_assert(levelMeterGains.dc * oscilloscopeGains.harmonic ==
                      levelMeterGains.harmonic * oscilloscopeGains.dc);
        const bool db = options.count("--db");
        const bool filtered = point >= 13;
        const Real scale = db && filtered ? levelMeterGains.harmonic / oscilloscopeGains.harmonic : 1;
        std::string note = "Прогон осциллографа";
        if (filtered)
            note += db ? "; выходы фильтров приведены к усилению измерителя уровня (" +
                             DecimalComma(levelMeterGains.dc) + " и " + DecimalComma(levelMeterGains.harmonic) +
                             " вместо " + DecimalComma(oscilloscopeGains.dc) + " и " +
                             DecimalComma(oscilloscopeGains.harmonic) + ")"
                       : "; усиление фильтров " + DecimalComma(oscilloscopeGains.dc) + " и " +
                             DecimalComma(oscilloscopeGains.harmonic);
        out = SpectrumSvg(w, kMax, "Спектр: " + caption, db, scale, note);
    } else {
        out = ScreenSvg(w, TraceStart(point), {ampl, time}, caption);
    }
    out += "\n";
    return 0;
}

int Report(const std::vector<std::string>& args, std::string& out)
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
    out = ReportHtml(options["--f1"]);
    return 0;
}

// The command's status; what it writes is left in out.
int Run(const std::vector<std::string>& args, std::string& out)
{
    if (args.empty())
        return Fail("не задана команда; см. --help");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        out = Usage;
        return 0;
    }
    if (command == "levels") {
        if (args.size() == 1 || (args.size() == 2 && args[1] == "--csv")) {
            out = Levels(args.size() == 2);
            return 0;
        }
        return Fail("levels: неизвестный аргумент " + args.back());
    }
    if (command == "waveforms")
        return Waveforms(args, out);
    if (command == "plot")
        return Plot(args, out);
    if (command == "report")
        return Report(args, out);
    return Fail("неизвестная команда " + command + "; см. --help");
}

// Writes text to standard output and closes it; false, with errno, when any
// of it did not reach the file (a full disk, a closed or broken stream).
bool WriteOut(const std::string& text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                         std::fflush(stdout) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (!written)
        errno = writeError;
    return written && closed;
}

}  // namespace

int main(int argc, char** argv)
{
#if defined(_WIN32)
    // The same bytes as on other systems: no carriage return before each line end.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // A reader that stops early (head, a closed pipe) makes the writing fail
    // with EPIPE, reported like a full disk, instead of ending the tool silently.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::string out;
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc), out);
    if (status != 0)
        return status;
    if (!WriteOut(out)) {
        std::fprintf(stderr, "lorven-key: не удалось записать результат в стандартный вывод: %s\n",
                     std::strerror(errno));
        return 1;
    }
    return 0;
}
