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
#include "engine/frequency.h"
#include "engine/realtext.h"
#include "engine/receiver.h"
#include "engine/screen.h"
#include "engine/waveform.h"
#include "cli/describe.h"
#include "cli/group.h"
#include "cli/groupfile.h"
#if defined(LORVEN_KEY_SHEETS)
#include "cli/groupsheet.h"
#endif
#include "cli/keyreport.h"
#include "cli/svgplot.h"
#include "files/filefailure.h"
#include "lorven/version.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#if defined(LORVEN_KEY_PDF)
#include "cli/keypdf.h"
#include "cli/outputfiles.h"
#include "files/signalcleanup.h"
#endif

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
    "  lorven-key describe --f1 ГЦ --line ... --timing ... [--point N] [--ampl 1..4] [--time 1..5]\n"
    "      осциллограммы словами, как их произносит программа для экранного диктора\n"
    "  lorven-key report --f1 ГЦ [--pdf ФАЙЛ]\n"
    "      HTML-страница (или PDF, A4): таблица уровней и осциллограммы всех точек для всех линий и видов приёма\n"
    "  lorven-key variants ГРУППА [--encoding utf-8|utf-16|windows-1251] -o ПАПКА [картинки]\n"
    "  lorven-key variants --count N [--from ГЦ] [--to ГЦ] [--step ГЦ] [--seed K] -o ПАПКА [картинки]\n"
    "      ключ группы (ПАПКА/key.pdf) и бланки отчёта студентов (ПАПКА/worksheets.pdf);\n"
    "      ГРУППА — таблица .xlsx или .ods (первый лист) или CSV, сохранённый Excel или LibreOffice\n"
    "      (Windows-1251, UTF-8, UTF-16; разделитель «;», «,» или табуляция): строки «имя;f1» либо\n"
    "      заголовок со столбцами «ФИО» (или «Фамилия», «Имя», «Отчество», «Студент») и «f1» (или «Частота»);\n"
    "      --count раздаёт N разных f1 из диапазона (по умолчанию 300..3400 через 100) по --seed;\n"
    "      картинки: [--points 1-15] [--line ideal|linear|nonlinear|none|all,...] [--timing in|out|both]\n"
    "                [--ampl 1..4] [--time 1..5]; по умолчанию 15 точек идеальной линии, синфазный приём\n"
    "  lorven-key --help | --version\n";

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
//  required : the keys that must be given; all but --ampl and --time when null
bool ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& keys,
                  const std::set<std::string>& flags, Options& options, std::string& error,
                  const std::set<std::string>* required = nullptr)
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
    for (const std::string& key : required ? *required : keys) {
        if ((required || (key != "--ampl" && key != "--time")) && !options.count(key)) {
            error = args[0] + ": не задан " + key;
            return false;
        }
    }
    return true;
}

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

#if defined(LORVEN_KEY_PDF)
constexpr bool CanWritePdf = true;
#else
constexpr bool CanWritePdf = false;
#endif
constexpr char NoPdf[] = "эта сборка lorven-key не пишет PDF (собрана без модуля Qt Gui)";

// "1-15", "2,5,13-15": test points in the order given, each once.
bool ReadPoints(const std::string& text, std::vector<int>& points)
{
    points.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        const int first = SmallNumber(item.substr(0, dash), 1, TestPointCount);
        const int last = dash == std::string::npos ? first : SmallNumber(item.substr(dash + 1), 1, TestPointCount);
        if (first < 0 || last < first)
            return false;
        for (int tp = first; tp <= last; ++tp)
            if (std::find(points.begin(), points.end(), tp) == points.end())
                points.push_back(tp);
        start = comma + 1;
    }
    return !points.empty();
}

// --points, --line, --timing, --ampl, --time of the key's pictures; the
// fifteen points of the ideal line in phase unless asked otherwise.
bool ReadPictures(Options& options, KeyPictures& pictures, std::string& error)
{
    if (!ReadPoints(options.count("--points") ? options["--points"] : "1-15", pictures.points)) {
        error = "--points: номера точек 1..15 через запятую, диапазон через дефис (1-15, 2,5,13-15)";
        return false;
    }
    pictures.lineTypes.clear();
    const std::string lines = options.count("--line") ? options["--line"] : "ideal";
    std::size_t start = 0;
    while (start <= lines.size()) {
        const std::size_t comma = std::min(lines.find(',', start), lines.size());
        const std::string item = lines.substr(start, comma - start);
        LineType type = NoLineChosen;
        for (const LineChoice& choice : lineChoices)
            if (item == choice.key)
                type = choice.type;
        if (item == "all")
            pictures.lineTypes.insert(pictures.lineTypes.end(), std::begin(measuredLines), std::end(measuredLines));
        else if (type != NoLineChosen)
            pictures.lineTypes.push_back(type);
        else {
            error = "--line: ideal, linear, nonlinear, none или all, через запятую";
            return false;
        }
        start = comma + 1;
    }
    const std::string timing = options.count("--timing") ? options["--timing"] : "in";
    if (timing == "in" || timing == "out" || timing == "both") {
        pictures.offsets.clear();
        if (timing != "out")
            pictures.offsets.push_back(0);
        if (timing != "in")
            pictures.offsets.push_back(3);
    } else {
        error = "--timing: in, out или both";
        return false;
    }
    pictures.scale.ampl =
        options.count("--ampl") ? SmallNumber(options["--ampl"], MinAmplitudeScale, MaxAmplitudeScale) : 2;
    pictures.scale.time = options.count("--time") ? SmallNumber(options["--time"], MinTimeScale, MaxTimeScale) : 1;
    if (pictures.scale.ampl < 0 || pictures.scale.time < 0) {
        error = "--ampl 1..4, --time 1..5";
        return false;
    }
    return true;
}

// A number of the key's own arguments, decimal point or comma.
bool ReadNumber(const std::string& text, Real& value)
{
    std::string dotted = text;
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    const auto parsed = ParseTypedNumber(dotted, ".");
    if (parsed)
        value = *parsed;
    return parsed.has_value() && !text.empty();
}

// The group file's bytes, at most a mebibyte.
bool ReadFile(const std::string& path, std::string& bytes, std::string& error)
{
    constexpr std::size_t MaxGroupFile = 1 << 20;
    if (const std::string why = NotAFileCause(path); !why.empty()) {
        error = path + ": " + why;
        return false;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = FileFailure(path, FileAction::Read, errno);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    std::size_t n = 0;
    errno = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && bytes.size() <= MaxGroupFile)
        bytes.append(buffer, n);
    const int readError = errno;
    const bool failed = std::ferror(file);
    std::fclose(file);
    if (failed)
        error = FileFailure(path, FileAction::Read, readError);
    else if (bytes.size() > MaxGroupFile)
        error = path + ": файл группы больше 1 МиБ; в нём не может быть столько студентов";
    return error.empty();
}

bool IsSpreadsheet(std::string_view bytes)
{
    // A zip archive (.xlsx, .ods) or an old Excel file (.xls), whatever its name.
    return bytes.starts_with("PK\x03\x04") || bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

// The students of a spreadsheet's first sheet.
bool ReadGroupSheet(std::string_view bytes, GroupFile& group, GroupRefusal& refusal)
{
#if defined(LORVEN_KEY_SHEETS)
    GroupTable table;
    std::string form;
    if (!ReadSpreadsheet(bytes, table, form, refusal.what))
        return false;
    if (!ReadGroupTable(table, group, refusal))
        return false;
    group.form = form + (group.form.empty() ? "" : ", " + group.form);
    return true;
#else
    static_cast<void>(bytes);
    static_cast<void>(group);
    refusal.what = "эта сборка lorven-key читает файл группы только как текст (CSV); сохраните таблицу как "
                   "«CSV (разделители - запятые)» или «CSV UTF-8»";
    return false;
#endif
}

// Where a group file is at fault: "path, строка 3, столбец 2: what".
std::string GroupFault(const std::string& path, const GroupRefusal& refusal)
{
    std::string where = path;
    if (refusal.line > 0)
        where += ", строка " + std::to_string(refusal.line);
    if (refusal.line > 0 && refusal.column > 0)
        where += ", столбец " + std::to_string(refusal.column);
    return where + ": " + refusal.what;
}

int Variants(const std::vector<std::string>& args, std::string& out)
{
    // The group file is the one argument that is neither an option nor its value.
    const std::set<std::string> keys = {"-o",       "--count", "--from",   "--to",   "--step", "--seed",
                                        "--points", "--line",  "--timing", "--ampl", "--time", "--encoding"};
    std::vector<std::string> rest = {args[0]};
    std::string groupFile;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (keys.count(args[i]) && i + 1 < args.size()) {
            rest.push_back(args[i]);
            rest.push_back(args[++i]);
        } else if (groupFile.empty() && !args[i].empty() && !args[i].starts_with("-")) {
            groupFile = args[i];
        } else {
            rest.push_back(args[i]);
        }
    }
    Options options;
    std::string error;
    const std::set<std::string> required = {"-o"};
    if (!ParseOptions(rest, keys, {}, options, error, &required))
        return Fail(error);
    KeyPictures pictures;
    if (!ReadPictures(options, pictures, error))
        return Fail("variants: " + error);
    const bool dealt = options.count("--count");
    for (const char* key : {"--from", "--to", "--step", "--seed"})
        if (options.count(key) && !dealt)
            return Fail(std::string("variants: ") + key + " только вместе с --count");
    if (dealt == !groupFile.empty())
        return Fail("variants: нужен файл группы или --count N, одно из двух");
    GroupEncoding encoding = GroupEncoding::Detect;
    if (options.count("--encoding") && (dealt || !ParseGroupEncoding(options["--encoding"], encoding)))
        return Fail(dealt ? "variants: --encoding только вместе с файлом группы"
                          : "variants: --encoding: utf-8, utf-16 или windows-1251");

    std::vector<Variant> group;
    std::string dealtBy, groupForm;
    if (dealt) {
        Real from = 300, to = 3400, step = 100;
        const int count = SmallNumber(options["--count"], 1, int(MaxVariants));
        if (count < 0)
            return Fail("variants: --count 1.." + std::to_string(MaxVariants));
        if ((options.count("--from") && !ReadNumber(options["--from"], from)) ||
            (options.count("--to") && !ReadNumber(options["--to"], to)) ||
            (options.count("--step") && !ReadNumber(options["--step"], step)))
            return Fail("variants: --from, --to и --step — числа в герцах");
        std::uint64_t seed = 0;
        if (options.count("--seed")) {
            const std::string& text = options["--seed"];
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || end != text.data() + text.size())
                return Fail("variants: --seed — целое число от 0 до 18446744073709551615");
        } else {
            seed = std::random_device()();
        }
        group = DealVariants(count, from, to, step, seed, error);
        if (group.empty())
            return Fail("variants: " + error);
        dealtBy = "--count " + std::to_string(count) + " --from " + DecimalComma(from) + " --to " +
                  DecimalComma(to) + " --step " + DecimalComma(step) + " --seed " + std::to_string(seed);
    } else {
        std::string bytes;
        if (!ReadFile(groupFile, bytes, error))
            return Fail(error);
        GroupFile read;
        GroupRefusal refusal;
        if (!IsSpreadsheet(bytes)) {
            if (!ReadGroupText(bytes, encoding, read, refusal))
                return Fail(GroupFault(groupFile, refusal));
        } else if (options.count("--encoding")) {
            return Fail("variants: --encoding только для текстового файла группы (CSV), а это таблица");
        } else if (!ReadGroupSheet(bytes, read, refusal)) {
            return Fail(GroupFault(groupFile, refusal));
        }
        group = std::move(read.students);
        groupForm = groupFile + ": " + read.form + "; " +
                    CountOf(long(group.size()), "студент", "студента", "студентов") + "\n";
        for (const std::string& warning : read.warnings)
            std::fprintf(stderr, "lorven-key: предупреждение: %s: %s\n", Printable(groupFile).c_str(),
                         Printable(warning).c_str());
    }
    if (!CanWritePdf)
        return Fail(NoPdf);
#if !defined(LORVEN_KEY_PDF)
    static_cast<void>(out);
#else
    // What stands in the way is told before any page is drawn.
    if (std::string why = CheckOutputFolder(options["-o"], {"key.pdf", "worksheets.pdf"}); !why.empty())
        return Fail(why);
    const PdfWriting writing;
    const PdfDocument key = KeyPdf(group, pictures, dealtBy);
    const PdfDocument sheets = WorksheetsPdf(group, pictures, dealt);
    error = WriteOutputFolder(options["-o"], {{"key.pdf", &key.bytes}, {"worksheets.pdf", &sheets.bytes}});
    if (!error.empty()) {
        std::fprintf(stderr, "lorven-key: %s\n", Printable(error).c_str());
        return 1;
    }
    out = groupForm + "key.pdf: " + std::to_string(key.pages) + " стр.\nworksheets.pdf: " + std::to_string(sheets.pages) +
          " стр.\nвариантов: " + std::to_string(group.size()) + (dealt ? "; " + dealtBy : "") + "\n";
#endif
    return 0;
}

int Report(const std::vector<std::string>& args, std::string& out)
{
    Options options;
    std::string error;
    const std::set<std::string> required = {"--f1"};
    if (!ParseOptions(args, {"--f1", "--pdf"}, {}, options, error, &required))
        return Fail(error);
    // Check f1 as the program does before computing anything.
    options["--line"] = "none";
    options["--timing"] = "in";
    int line = 0;
    if (!Simulate(options, error, line))
        return Fail(error);
    if (!options.count("--pdf")) {
        out = ReportHtml(options["--f1"]);
        return 0;
    }
    if (!CanWritePdf)
        return Fail(NoPdf);
#if defined(LORVEN_KEY_PDF)
    const std::string path = options["--pdf"];
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return Fail("report: --pdf — имя файла, а не папки");
    OutputKind kind = OutputKind::File;
    if (std::string why = CheckOutputFile(path, kind); !why.empty())
        return Fail(why);
    const PdfWriting writing;
    // As the web page: every point of every line and timing.
    KeyPictures all;
    ReadPoints("1-15", all.points);
    all.lineTypes.assign(std::begin(measuredLines), std::end(measuredLines));
    all.offsets.assign(std::begin(bothTimings), std::end(bothTimings));
    const PdfDocument key = KeyPdf({{"", options["--f1"], 0, {}}}, all, "");
    if (kind == OutputKind::Stream) {
        // Standard output carries the PDF alone.
        out = key.bytes;
        return 0;
    }
    error = WriteOutputFile(path, kind, key.bytes);
    if (!error.empty()) {
        std::fprintf(stderr, "lorven-key: %s\n", Printable(error).c_str());
        return 1;
    }
    out = name + ": " + std::to_string(key.pages) + " стр.\n";
#endif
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
    if (command == "--version" && args.size() == 1) {
        out = std::string("lorven-key (Лорвен) ") + ProgramVersion + "\n";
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
    if (command == "describe") {
        DescribeRequest request;
        std::string error;
        return ParseDescribe(args, request, error) && DescribeRun(request, out, error) ? 0 : Fail(error);
    }
    if (command == "report")
        return Report(args, out);
    if (command == "variants")
        return Variants(args, out);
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
#if defined(LORVEN_KEY_PDF)
    // A termination signal ends the key as it would, but takes away the
    // runtime folder and any file the writing had begun.
    EndCleanlyOnSignals();
#endif
    std::string out;
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc), out);
    if (status != 0)
        return status;
    if (!WriteOut(out)) {
        std::fprintf(stderr, "lorven-key: не удалось записать результат в стандартный вывод: %s\n",
                     FileFailureCause(errno, FileAction::Write).c_str());
        return 1;
    }
    return 0;
}
