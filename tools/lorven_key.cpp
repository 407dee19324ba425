// lorven-key : the instructor's answer key of the laboratory work, computed
// with the program's own engine, each case from zeroed buffers.
//   lorven-key levels [--csv]
//   lorven-key waveforms --f1 HZ --line ideal|linear|nonlinear|none --timing in|out
// It writes to standard output only.
#include "engine/runs.h"
#include "engine/waveform.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char Usage[] =
    "Использование:\n"
    "  lorven-key levels [--csv]\n"
    "      уровни сигнала и переходных помех на выходе канала 2 и защищённость\n"
    "  lorven-key waveforms --f1 ГЦ --line ideal|linear|nonlinear|none --timing in|out\n"
    "      CSV пятнадцати контрольных точек (отсчёты 0..1600); дробная часть f1 через точку\n"
    "  lorven-key --help\n";

int Fail(const std::string& message)
{
    std::fprintf(stderr, "lorven-key: %s\n", message.c_str());
    return 2;
}

struct Line { const char* key; const char* name; int type; };
constexpr Line lines[] = {{"ideal", "идеальная", 0}, {"linear", "линейные искажения", 1},
                          {"nonlinear", "нелинейные искажения", 2}, {"none", "нет линии", 3}};

std::optional<LevelReading> Reading(bool ch1, bool ch2, bool ch3, int lineType, std::int32_t offset)
{
    ClearTestPoints();
    SilentSink sink;
    const LevelReading r = MeasureLevel({ch1, ch2, ch3, lineType, offset}, sink);
    return r.hasSignal ? std::optional(r) : std::nullopt;
}

std::string Level(const std::optional<LevelReading>& r)
{
    return r ? LevelText(*r, ".") : NoSignalText;
}

// Protection against crosstalk: signal level minus crosstalk level.
std::string Protection(const std::optional<LevelReading>& signal,
                       const std::optional<LevelReading>& crosstalk)
{
    if (!signal)
        return "—";
    if (!crosstalk)
        return "∞";
    return LevelText({true, signal->levelDb - crosstalk->levelDb}, ".");
}

std::size_t Width(const std::string& utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

void PrintRow(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths, bool csv)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (csv) {
            // Plain numbers for a spreadsheet: the unit is in the heading.
            std::string cell = cells[i];
            if (cell.ends_with(" dB"))
                cell.resize(cell.size() - 3);
            std::printf("%s%s", i ? "," : "", cell.c_str());
        } else {
            std::printf("%s%s", i ? "  " : "", cells[i].c_str());
            if (i + 1 < cells.size())
                std::printf("%*s", static_cast<int>(widths[i] - Width(cells[i])), "");
        }
    }
    std::printf("\n");
}

int Levels(bool csv)
{
    std::vector<std::vector<std::string>> rows = {
        {"линия", "приём", "сигнал к.2 [дБ]", "помеха от к.1 [дБ]", "помеха от к.3 [дБ]",
         "все три канала [дБ]", "защищённость от к.1 [дБ]", "защищённость от к.3 [дБ]"}};
    for (const Line& line : lines) {
        if (line.type == 3)
            continue;
        for (auto [timing, offset] : {std::pair{"синфазный", 0}, {"несинфазный", 3}}) {
            const auto signal = Reading(false, true, false, line.type, offset);
            const auto from1 = Reading(true, false, false, line.type, offset);
            const auto from3 = Reading(false, false, true, line.type, offset);
            const auto all = Reading(true, true, true, line.type, offset);
            rows.push_back({line.name, timing, Level(signal), Level(from1), Level(from3), Level(all),
                            Protection(signal, from1), Protection(signal, from3)});
        }
    }
    std::vector<std::size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], Width(row[i]));
    for (const auto& row : rows)
        PrintRow(row, widths, csv);
    return 0;
}

struct RefusalSink : SilentSink {
    std::string refusal;
    void Rejected(const std::string& message) override { refusal = message; }
};

int Waveforms(const std::map<std::string, std::string>& options)
{
    for (const char* key : {"--f1", "--line", "--timing"})
        if (!options.count(key))
            return Fail(std::string("waveforms: не задан ") + key);
    int lineType = -2;
    for (const Line& line : lines)
        if (options.at("--line") == line.key)
            lineType = line.type;
    if (lineType == -2)
        return Fail("--line: ideal, linear, nonlinear или none");
    const std::string& timing = options.at("--timing");
    if (timing != "in" && timing != "out")
        return Fail("--timing: in или out");

    ClearTestPoints();
    RefusalSink sink;
    const std::string& f1 = options.at("--f1");
    RunOscilloscope(f1.empty() ? std::string(" ") : f1, lineType, timing == "in" ? 0 : 3, sink, ".");
    if (!sink.refusal.empty())
        return Fail(sink.refusal);

    std::printf("# chan1OutStart=%d\n", chan1OutStart);
    std::printf("n");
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

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Fail("не задана команда; см. --help");
    if (args[0] == "--help" || args[0] == "-h") {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (args[0] == "levels") {
        if (args.size() == 1)
            return Levels(false);
        if (args.size() == 2 && args[1] == "--csv")
            return Levels(true);
        return Fail("levels: неизвестный аргумент " + args.back());
    }
    if (args[0] == "waveforms") {
        std::map<std::string, std::string> options;
        for (std::size_t i = 1; i < args.size(); i += 2) {
            const std::string& key = args[i];
            if ((key != "--f1" && key != "--line" && key != "--timing") || options.count(key))
                return Fail("waveforms: неизвестный или повторный аргумент " + key);
            if (i + 1 >= args.size())
                return Fail("waveforms: нет значения у " + key);
            options[key] = args[i + 1];
        }
        return Waveforms(options);
    }
    return Fail("неизвестная команда " + args[0] + "; см. --help");
}
