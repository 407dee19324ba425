// SPDX-License-Identifier: GPL-3.0-or-later
// keyruns : the key's subcommands that print what one run computes — the
// levels table, the samples, a test point's screen or spectrum, the traces
// in words.
#include "cli/keycommands.h"

#include "cli/describe.h"
#include "cli/keyargs.h"
#include "cli/keyreport.h"
#include "cli/svgplot.h"
#include "engine/fourier.h"
#include "engine/realtext.h"
#include "engine/runs.h"
#include "engine/waveform.h"

#include <algorithm>
#include <charconv>

namespace {

// The levels table's cells as printed: a level loses its " dB" (the unit
// stands in the headings). In CSV the level and protection columns hold a
// number or nothing: what stands in place of a number ("Сигнала нет", "∞",
// "—") goes to a last column, the note.
void SplitNotes(std::vector<std::vector<std::string>>& rows, bool csv)
{
    constexpr std::size_t FirstNumber = 2;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::string notes;
        for (std::size_t i = FirstNumber; i < rows[r].size(); ++i) {
            std::string& cell = rows[r][i];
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
            rows[r].push_back(notes);
    }
    if (csv)
        rows[0].push_back("примечание");
}

// Rows as CSV, or as columns padded to their widest cell in characters.
std::string TableText(const std::vector<std::vector<std::string>>& rows, bool csv)
{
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
            if (csv) {
                out += (i ? "," : "") + row[i];
            } else {
                out += (i ? "  " : "") + row[i];
                if (i + 1 < row.size())
                    out.append(widths[i] - width(row[i]), ' ');
            }
        }
        out += "\n";
    }
    return out;
}

// The plot's caption: the point, the f1 the run used, the line and timing.
std::string PlotCaption(int point, const RunChoice& run)
{
    return "Точка " + std::to_string(point) + " (" + TestPointName(point) + "), " + FrequencyCaption(run.f1) +
           ", линия — " + run.line->name + ", приём " +
           (run.offset == InPhaseOffset ? "синфазный" : "несинфазный");
}

// The harmonics' bars of a test point; in dB, those of the filters' outputs
// at the level meter's gains.
std::string SpectrumPlot(int point, bool db, const std::string& caption)
{
    // The filters pass nothing above their last harmonic, 3.4 kHz; every other
    // point is drawn to the grid's end, 80 kHz.
    const bool filtered = point >= 13;
    const int kMax = filtered ? FilterHarmonics : MaxHarmonic;
    // The oscilloscope run amplifies the filters' outputs more than the
    // level measurement does; levels in dB are brought to the meter's
    // gains, so that the bars of points 13–15 add up to what the meter reads.
    static_assert(levelMeterGains.dc * oscilloscopeGains.harmonic ==
                  levelMeterGains.harmonic * oscilloscopeGains.dc);
    const Real scale = db && filtered ? levelMeterGains.harmonic / oscilloscopeGains.harmonic : 1;
    std::string note = "Прогон осциллографа";
    if (filtered)
        note += db ? "; выходы фильтров приведены к усилению измерителя уровня (" +
                         DecimalComma(levelMeterGains.dc) + " и " + DecimalComma(levelMeterGains.harmonic) +
                         " вместо " + DecimalComma(oscilloscopeGains.dc) + " и " +
                         DecimalComma(oscilloscopeGains.harmonic) + ")"
                   : "; усиление фильтров " + DecimalComma(oscilloscopeGains.dc) + " и " +
                         DecimalComma(oscilloscopeGains.harmonic);
    return SpectrumSvg(*TestPointBuffer(point), kMax, "Спектр: " + caption, db, scale, note, filtered);
}

}  // namespace

int LevelsCommand(const std::vector<std::string>& args, std::string& out)
{
    const bool csv = args.size() == 2 && args[1] == "--csv";
    if (args.size() > 1 && !csv)
        return Refuse("levels: неизвестный аргумент " + args.back());
    // Points for programs reading the CSV, commas for a Russian reader.
    auto rows = LevelTable(csv ? "." : ",");
    SplitNotes(rows, csv);
    out = TableText(rows, csv);
    return 0;
}

int WaveformsCommand(const std::vector<std::string>& args, std::string& out)
{
    KeyOptions options;
    RunChoice run;
    std::string error;
    if (!ParseOptions(args, {"--f1", "--line", "--timing"}, {}, {"--f1", "--line", "--timing"}, options, error) ||
        !ReadRunChoice(options, run, error) || !RunFromZero(run.f1, run.line->type, run.offset, error))
        return Refuse(error);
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
        out.append(digits, RealToChars(digits, digits + sizeof digits, n * MicrosecondsPerSample).ptr);
        for (int tp = 1; tp <= TestPointCount; ++tp) {
            const auto end = RealToChars(digits, digits + sizeof digits, (*TestPointBuffer(tp))[n],
                                           std::chars_format::general, 21).ptr;
            out += ',';
            out.append(digits, end);
        }
        out += ',' + (n == 0 ? std::to_string(chan1OutStart) : std::string()) + "\n";
    }
    return 0;
}

int PlotCommand(const std::vector<std::string>& args, std::string& out)
{
    KeyOptions options;
    std::string error;
    if (!ParseOptions(args, {"--point", "--f1", "--line", "--timing", "--ampl", "--time"}, {"--spectrum", "--db"},
                      {"--point", "--f1", "--line", "--timing"}, options, error))
        return Refuse(error);
    const int point = SmallNumber(options["--point"], 1, TestPointCount);
    ScreenScale scale;
    if (!ReadScale(options, scale) || point < 0)
        return Refuse("plot: --point 1..15, --ampl 1..4, --time 1..5");
    const bool spectrum = options.count("--spectrum");
    if (options.count("--db") && !spectrum)
        return Refuse("plot: --db только вместе с --spectrum");
    RunChoice run;
    if (!ReadRunChoice(options, run, error) || !RunFromZero(run.f1, run.line->type, run.offset, error))
        return Refuse(error);
    const std::string caption = PlotCaption(point, run);
    out = spectrum ? SpectrumPlot(point, options.count("--db"), caption)
                   : ScreenSvg(*TestPointBuffer(point), TraceStart(point), scale, caption);
    out += "\n";
    return 0;
}

int DescribeCommand(const std::vector<std::string>& args, std::string& out)
{
    DescribeRequest request;
    std::string error;
    return ParseDescribe(args, request, error) && DescribeRun(request, out, error) ? 0 : Refuse(error);
}
