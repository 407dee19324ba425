// SPDX-License-Identifier: GPL-3.0-or-later
// keydocuments : the key's subcommands that write documents — the report of
// one f1 (HTML, or a PDF), and a group's key and worksheets (PDFs) from a
// group file or from variants dealt at random.
#include "cli/keycommands.h"

#include "cli/group.h"
#include "cli/groupfile.h"
#include "cli/keyargs.h"
#include "cli/keyreport.h"
#include "files/filefailure.h"
#if defined(LORVEN_KEY_SHEETS)
#include "cli/groupsheet.h"
#endif
#if defined(LORVEN_KEY_PDF)
#include "cli/keypdf.h"
#include "cli/outputfiles.h"
#endif

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <random>

namespace {

// The options of variants; the group file is the one argument that is
// neither an option nor its value.
const std::set<std::string> variantsKeys = {"-o",       "--count", "--from",   "--to",   "--step", "--seed",
                                            "--points", "--line",  "--timing", "--ampl", "--time", "--encoding"};

struct VariantsRequest {
    KeyOptions options;
    std::string groupFile;   // empty when the variants are dealt (--count)
    bool dealt = false;
    GroupEncoding encoding = GroupEncoding::Detect;
    KeyPictures pictures;
};

// The students and their f1, and how they came: the arguments that dealt
// them, or the group file's form and size.
struct VariantGroup {
    std::vector<Variant> variants;
    std::string dealtBy;
    std::string form;
};

bool ParseVariants(const std::vector<std::string>& args, VariantsRequest& request, std::string& error)
{
    std::vector<std::string> rest = {args[0]};
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (variantsKeys.count(args[i]) && i + 1 < args.size()) {
            rest.push_back(args[i]);
            rest.push_back(args[++i]);
        } else if (request.groupFile.empty() && !args[i].empty() && !args[i].starts_with("-")) {
            request.groupFile = args[i];
        } else {
            rest.push_back(args[i]);
        }
    }
    KeyOptions& options = request.options;
    if (!ParseOptions(rest, variantsKeys, {}, {"-o"}, options, error))
        return false;
    if (!ReadPictures(options, request.pictures, error)) {
        error = "variants: " + error;
        return false;
    }
    request.dealt = options.count("--count");
    for (const char* key : {"--from", "--to", "--step", "--seed"}) {
        if (options.count(key) && !request.dealt) {
            error = std::string("variants: ") + key + " только вместе с --count";
            return false;
        }
    }
    if (request.dealt == !request.groupFile.empty()) {
        error = "variants: нужен файл группы или --count N, одно из двух";
        return false;
    }
    if (options.count("--encoding") && (request.dealt || !ParseGroupEncoding(options["--encoding"], request.encoding))) {
        error = request.dealt ? "variants: --encoding только вместе с файлом группы"
                              : "variants: --encoding: utf-8, utf-16 или windows-1251";
        return false;
    }
    return true;
}

// --count distinct f1 from --from, --to, --step (300 to 3400 by 100) by --seed,
// or by a seed of the system's when none is given.
bool DealGroup(const KeyOptions& options, VariantGroup& group, std::string& error)
{
    Real from = 300, to = 3400, step = 100;
    const int count = SmallNumber(options.at("--count"), 1, int(MaxVariants));
    if (count < 0) {
        error = "variants: --count 1.." + std::to_string(MaxVariants);
        return false;
    }
    const std::pair<const char*, Real*> numbers[] = {{"--from", &from}, {"--to", &to}, {"--step", &step}};
    for (const auto& [key, value] : numbers) {
        if (options.count(key) && !ReadNumber(options.at(key), *value)) {
            error = "variants: --from, --to и --step — числа в герцах";
            return false;
        }
    }
    std::uint64_t seed = 0;
    if (options.count("--seed")) {
        const std::string& text = options.at("--seed");
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (ec != std::errc() || end != text.data() + text.size()) {
            error = "variants: --seed — целое число от 0 до 18446744073709551615";
            return false;
        }
    } else {
        seed = std::random_device()();
    }
    group.variants = DealVariants(count, from, to, step, seed, error);
    if (group.variants.empty()) {
        error = "variants: " + error;
        return false;
    }
    group.dealtBy = "--count " + std::to_string(count) + " --from " + DecimalComma(from) + " --to " +
                    DecimalComma(to) + " --step " + DecimalComma(step) + " --seed " + std::to_string(seed);
    return true;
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

// The students of the group file, a spreadsheet or text; its warnings told as they come.
bool ReadGroup(const VariantsRequest& request, VariantGroup& group, std::string& error)
{
    const std::string& path = request.groupFile;
    std::string bytes;
    if (!ReadFile(path, bytes, error))
        return false;
    GroupFile read;
    GroupRefusal refusal;
    if (!IsSpreadsheet(bytes)) {
        if (!ReadGroupText(bytes, request.encoding, read, refusal))
            error = GroupFault(path, refusal);
    } else if (request.options.count("--encoding")) {
        error = "variants: --encoding только для текстового файла группы (CSV), а это таблица";
    } else if (!ReadGroupSheet(bytes, read, refusal)) {
        error = GroupFault(path, refusal);
    }
    if (!error.empty())
        return false;
    group.variants = std::move(read.students);
    group.form = path + ": " + read.form + "; " +
                 CountOf(long(group.variants.size()), "студент", "студента", "студентов") + "\n";
    for (const std::string& warning : read.warnings)
        Warn(path, warning);
    return true;
}

#if defined(LORVEN_KEY_PDF)

// The report's PDF at path: a file, a device, or standard output ("-").
int ReportPdf(const std::string& f1, const std::string& path, std::string& out)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return Refuse("report: --pdf — имя файла, а не папки");
    OutputKind kind = OutputKind::File;
    if (std::string why = CheckOutputFile(path, kind); !why.empty())
        return Refuse(why);
    const PdfWriting writing;
    // As the web page: every point of every line and timing.
    KeyPictures all;
    ReadPoints("1-15", all.points);
    all.lineTypes.assign(std::begin(measuredLines), std::end(measuredLines));
    all.offsets.assign(std::begin(bothTimings), std::end(bothTimings));
    const PdfDocument key = KeyPdf({{"", f1, 0, {}}}, all, "");
    if (kind == OutputKind::Stream) {
        // Standard output carries the PDF alone.
        out = key.bytes;
        return 0;
    }
    if (const std::string error = WriteOutputFile(path, kind, key.bytes); !error.empty())
        return OutputFailed(error);
    out = name + ": " + std::to_string(key.pages) + " стр.\n";
    return 0;
}

// key.pdf and worksheets.pdf in the folder of -o, both or neither.
int WriteVariants(const VariantsRequest& request, const VariantGroup& group, std::string& out)
{
    const std::string& folder = request.options.at("-o");
    // What stands in the way is told before any page is drawn.
    if (std::string why = CheckOutputFolder(folder, {"key.pdf", "worksheets.pdf"}); !why.empty())
        return Refuse(why);
    const PdfWriting writing;
    const PdfDocument key = KeyPdf(group.variants, request.pictures, group.dealtBy);
    const PdfDocument sheets = WorksheetsPdf(group.variants, request.pictures, request.dealt);
    if (const std::string error =
            WriteOutputFolder(folder, {{"key.pdf", &key.bytes}, {"worksheets.pdf", &sheets.bytes}});
        !error.empty())
        return OutputFailed(error);
    out = group.form + "key.pdf: " + std::to_string(key.pages) + " стр.\nworksheets.pdf: " +
          std::to_string(sheets.pages) + " стр.\nвариантов: " + std::to_string(group.variants.size()) +
          (request.dealt ? "; " + group.dealtBy : "") + "\n";
    return 0;
}

#else

constexpr char NoPdf[] = "эта сборка lorven-key не пишет PDF (собрана без модуля Qt Gui)";

int ReportPdf(const std::string&, const std::string&, std::string&)
{
    return Refuse(NoPdf);
}

int WriteVariants(const VariantsRequest&, const VariantGroup&, std::string&)
{
    return Refuse(NoPdf);
}

#endif

}  // namespace

int ReportCommand(const std::vector<std::string>& args, std::string& out)
{
    KeyOptions options;
    std::string error;
    if (!ParseOptions(args, {"--f1", "--pdf"}, {}, {"--f1"}, options, error))
        return Refuse(error);
    // f1 checked as the program does before anything is computed.
    if (!RunFromZero(options["--f1"], BlankLine, InPhaseOffset, error))
        return Refuse(error);
    if (!options.count("--pdf")) {
        out = ReportHtml(options["--f1"]);
        return 0;
    }
    return ReportPdf(options["--f1"], options["--pdf"], out);
}

int VariantsCommand(const std::vector<std::string>& args, std::string& out)
{
    VariantsRequest request;
    VariantGroup group;
    std::string error;
    if (!ParseVariants(args, request, error) ||
        !(request.dealt ? DealGroup(request.options, group, error) : ReadGroup(request, group, error)))
        return Refuse(error);
    return WriteVariants(request, group, out);
}
