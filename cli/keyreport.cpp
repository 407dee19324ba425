// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/keyreport.h"

#include "engine/frequency.h"
#include "engine/runs.h"
#include "engine/waveform.h"
#include "cli/svgplot.h"

#include <charconv>
#include <optional>

namespace {

// Each call measures the level at channel 2's output with only the channels whose flags are set
// switched on; the flags go in channel order, one to three.
std::optional<LevelReading> Reading(bool ch1, bool ch2, bool ch3, LineType lineType, SyncOffset offset)
{
    // The buffers are zeroed before every measurement, so no reading carries samples over from the
    // run before it.
    ClearTestPoints();
    SilentSink sink;
    const LevelReading r = MeasureLevel({ch1, ch2, ch3, lineType, offset}, sink);
    // A reading without signal becomes nullopt, so Level prints NoSignalText for it and Protection
    // can tell a missing level from a measured one.
    return r.hasSignal ? std::optional(r) : std::nullopt;
}

std::string Level(const std::optional<LevelReading>& r, std::string_view decimalSeparator)
{
    return r ? LevelText(*r, decimalSeparator) : NoSignalText;
}

// Protection against crosstalk: signal level minus crosstalk level.
std::string Protection(const std::optional<LevelReading>& signal,
                       const std::optional<LevelReading>& crosstalk, std::string_view decimalSeparator)
{
    // The cases are checked in this order: no channel 2 signal gives "—" whatever the crosstalk,
    // and a crosstalk that reads no signal gives "∞". Otherwise the result is the difference, e.g.
    // signal -18.25 and crosstalk -60.00 give 41.75.
    if (!signal)
        return "—";
    if (!crosstalk)
        return "∞";
    return LevelText({true, signal->levelDb - crosstalk->levelDb}, decimalSeparator);
}

// LevelTable and ReportHtml both walk this array in order, so each line's in-phase row and picture
// set come before its out-of-phase ones.
constexpr std::pair<const char*, SyncOffset> timings[] = {{"синфазный", InPhaseOffset},
                                                             {"несинфазный", OutOfPhaseOffset}};

// The table is always built with the decimal comma for the Russian page. Every cell is escaped
// because the page must also parse as XML.
std::string TableHtml()
{
    std::string html = "<table>";
    // Only the first row of LevelTable is the heading and gets th cells; every later row gets td.
    bool heading = true;
    for (const auto& row : LevelTable(",")) {
        html += "<tr>";
        for (std::string cell : row) {
            if (cell.ends_with(" dB"))   // the unit is in the heading
                cell.resize(cell.size() - 3);
            html += (heading ? "<th>" : "<td>") + XmlEscape(cell) + (heading ? "</th>" : "</td>");
        }
        html += "</tr>\n";
        heading = false;
    }
    return html + "</table>\n";
}

// On paper: the key and the first set of pictures on the first A4 page, then
// one set a page; each set's four columns leave its pictures large enough to
// read a division.
constexpr char Style[] = R"(<style>
body { font-family: "Liberation Sans", Arial, sans-serif; margin: 16px; color: #111; }
h1 { font-size: 19px; margin: 0 0 10px; }
h2 { font-size: 15px; margin: 0 0 4px; }
table { border-collapse: collapse; font-size: 11.5px; width: 100%; }
th, td { border: 1px solid #888; padding: 3px 5px; text-align: right; }
td { white-space: nowrap; }
th { background: #eee; }
th:first-child, th:nth-child(2), td:first-child, td:nth-child(2) { text-align: left; }
.note { font-size: 12px; margin: 6px 0 18px; }
.scale { font-size: 12px; margin: 0 0 6px; }
.set { break-inside: avoid; margin-top: 24px; }
.set + .set { break-before: page; }
.points { display: grid; grid-template-columns: repeat(4, minmax(0, 1fr)); gap: 6px 10px; }
.points figure { margin: 0; font-size: 11px; break-inside: avoid; }
.points svg { display: block; width: 100%; height: auto; box-sizing: border-box; border: 1px solid #000; }
.points svg > rect { stroke: none; }
@page { size: A4; margin: 12mm; }
@media print { body { margin: 0 1px; } .set { margin-top: 0; } }
</style>)";

}  // namespace

const char* TestPointName(int testPoint)
{
    // The array is indexed by testPoint - 1, so point 4 gives the fourth name.
    static const char* const names[] = {
        "канал 1: источник f1", "канал 2: источник 500 Гц", "канал 3: прямоугольные импульсы",
        "импульсы дискретизации", "канал 1: АИМ", "канал 2: АИМ", "канал 3: АИМ",
        "групповой сигнал на входе линии", "групповой сигнал на выходе линии",
        "канал 1: временной селектор", "канал 2: временной селектор", "канал 3: временной селектор",
        "канал 1: выход ФНЧ", "канал 2: выход ФНЧ", "канал 3: выход ФНЧ"};
    // A number outside 1..15 gives an empty name instead of reading past the array.
    return testPoint >= 1 && testPoint <= 15 ? names[testPoint - 1] : "";
}

std::vector<std::vector<std::string>> LevelTable(std::string_view decimalSeparator)
{
    // The order of these headings must match the order of the cells pushed for each row below.
    std::vector<std::vector<std::string>> rows = {
        {"линия", "приём", "сигнал к.2 [дБ]", "помеха от к.1 [дБ]", "помеха от к.3 [дБ]",
         "все три канала [дБ]", "защищённость от к.1 [дБ]", "защищённость от к.3 [дБ]"}};
    for (const LineChoice& line : lineChoices) {
        // Entries whose type is 3 are skipped here and in ReportHtml, so they get neither a row
        // nor a picture set.
        if (line.type == 3)
            continue;
        // For each timing there are four separate runs: channel 2 alone for the signal, channel 1
        // alone and channel 3 alone for the crosstalk each one puts on channel 2, and all three
        // together.
        for (auto [timing, offset] : timings) {
            const auto signal = Reading(false, true, false, line.type, offset);
            const auto from1 = Reading(true, false, false, line.type, offset);
            const auto from3 = Reading(false, false, true, line.type, offset);
            const auto all = Reading(true, true, true, line.type, offset);
            rows.push_back({line.name, timing, Level(signal, decimalSeparator), Level(from1, decimalSeparator),
                            Level(from3, decimalSeparator), Level(all, decimalSeparator),
                            Protection(signal, from1, decimalSeparator), Protection(signal, from3, decimalSeparator)});
        }
    }
    return rows;
}

std::string FrequencyCaption(std::string_view f1Text)
{
    // used is the frequency after CheckFrequency's rounding, and typed is the number as written.
    // Both are read with a decimal point, whatever comma the caption shows.
    const Real used = CheckFrequency(f1Text, ".").hertz;
    const std::optional<Real> typed = ParseTypedNumber(f1Text, ".");
    std::string caption = "f1 = " + DecimalComma(used) + " Гц";
    // The typed value is added only when it parsed and differs from the value used. When they are
    // equal the caption names one frequency.
    if (typed && *typed != used)
        caption += " (введено " + DecimalComma(*typed) + ")";
    return caption;
}

std::string ReportHtml(const std::string& f1Text)
{
    std::string html = "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ru\"><head>"
                       "<meta charset=\"utf-8\"/><title>Лорвен — ключ к лабораторной работе</title>" +
                       std::string(Style) +
                       "</head><body>\n<h1>Лорвен: уровни сигнала и переходных помех на выходе канала 2</h1>\n"
                       "<p class=\"note\">Таблица одна для всех вариантов: измеритель уровня всегда подаёт на "
                       "канал 1 сигнал 500 Гц, поэтому его показания от f1 не зависят.</p>\n" +
                       TableHtml() +
                       "<p class=\"note\">Защищённость = уровень сигнала − уровень помехи. «∞»: помеха не "
                       "измеряется («Сигнала нет»); «—»: нет сигнала канала 2.</p>\n";
    // The caption and the scale are the same for every set, so each is built and escaped once,
    // outside the loops.
    const std::string frequency = XmlEscape(FrequencyCaption(f1Text));
    // The scale note is built from a default ScreenScale, the same one each picture below is drawn
    // with.
    const std::string scale = XmlEscape(ScaleText({}));
    for (const LineChoice& line : lineChoices) {
        if (line.type == 3)
            continue;
        for (auto [timing, offset] : timings) {
            // Each set starts from zeroed buffers, so a set shows only its own run.
            ClearTestPoints();
            SilentSink sink;
            // The run's messages are discarded because f1Text has already been checked. Its
            // results are read back through TestPointBuffer and TraceStart.
            RunOscilloscope(f1Text, line.type, offset, sink, ".");
            html += "<section class=\"set\"><h2>Осциллограммы: " + frequency + ", линия — " + line.name +
                    ", приём " + timing + "</h2>\n<p class=\"scale\">" + scale +
                    "</p>\n<div class=\"points\">\n";
            for (int tp = 1; tp <= TestPointCount; ++tp) {
                html += "<figure>" + ScreenSvg(*TestPointBuffer(tp), TraceStart(tp), {}, "", 200) +
                        "<figcaption>" + std::to_string(tp) + ". " + TestPointName(tp) +
                        "</figcaption></figure>\n";
            }
            html += "</div></section>\n";
        }
    }
    return html + "</body></html>\n";
}

bool RunFromZero(const std::string& f1, LineType line, SyncOffset offset, std::string& error)
{
    // An empty f1 is refused before any run, so the buffers are left as they were.
    if (f1.empty()) {
        error = "пустое значение --f1";
        return false;
    }
    ClearTestPoints();
    RefusalSink sink;
    RunOscilloscope(f1, line, offset, sink, ".");
    // error is always overwritten: it holds the sink's refusal, which stays empty when the run
    // accepts f1, and the result is true exactly then.
    error = sink.refusal;
    return error.empty();
}
