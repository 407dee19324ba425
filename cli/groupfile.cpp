// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/groupfile.h"

#include "engine/frequency.h"
#include "engine/runs.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>

namespace {

// Windows-1251's characters 0x80..0xBF (0x98 is unassigned); 0xC0..0xFF are А..я.
constexpr char16_t Cp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The length of the valid UTF-8 prefix of text.
std::size_t ValidUtf8Prefix(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int extra = c >= 0xC2 && c <= 0xDF ? 1 : (c & 0xF0) == 0xE0 ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size())
            return i;
        const unsigned char second = text[i + 1];
        // No overlong forms, no surrogates, nothing above U+10FFFF.
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
            (c == 0xF4 && second > 0x8F))
            return i;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return i;
        i += extra + 1;
    }
    return i;
}

// Whether bytes that are not all valid UTF-8 still hold Cyrillic letters in
// UTF-8 (a file damaged or pasted together), which Windows-1251 would read as
// "Р" or "С" before a rare sign: then its bad byte is named, not read as 1251.
bool LooksLikeUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const unsigned char c = bytes[i], d = bytes[i + 1];
        if ((c == 0xD0 && d >= 0x90 && d <= 0xBF) || (c == 0xD1 && d >= 0x80 && d <= 0x8F))
            return ValidUtf8Prefix(bytes.substr(i, 2)) == 2;
    }
    return false;
}

// The line and column (from 1, in characters) of byte offset at in UTF-8 text;
// CR, LF and CRLF each end a line.
std::pair<int, int> PositionOf(std::string_view text, std::size_t at)
{
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

constexpr char SaveAdvice[] =
    "; сохраните таблицу как «CSV UTF-8» или «Текст Юникод» либо укажите кодировку: --encoding utf-8, "
    "utf-16 или windows-1251";

// text decoded to UTF-8; the name of the encoding used in form. false with
// refusal set where the bytes break the encoding.
bool Decode(std::string_view bytes, GroupEncoding encoding, std::string& text, std::string& form,
            GroupRefusal& refusal)
{
    text.clear();
    const bool utf8Bom = bytes.starts_with("\xEF\xBB\xBF");
    const bool utf16LeBom = bytes.starts_with("\xFF\xFE"), utf16BeBom = bytes.starts_with("\xFE\xFF");
    if (encoding == GroupEncoding::Detect) {
        if (utf8Bom)
            encoding = GroupEncoding::Utf8;
        else if (utf16LeBom || utf16BeBom)
            encoding = GroupEncoding::Utf16;
        // UTF-16 without a mark: Latin letters, digits and separators with a zero byte beside them.
        else if (bytes.size() >= 2 && ((bytes[0] != 0 && bytes[1] == 0) || (bytes[0] == 0 && bytes[1] != 0)))
            encoding = GroupEncoding::Utf16;
        else
            encoding = ValidUtf8Prefix(bytes) == bytes.size() || LooksLikeUtf8(bytes) ? GroupEncoding::Utf8
                                                                                     : GroupEncoding::Windows1251;
    }
    auto fail = [&](std::size_t at, const std::string& what) {
        const auto [line, column] = PositionOf(text, at);
        refusal = {line, column, what};
        return false;
    };
    switch (encoding) {
    case GroupEncoding::Detect:
    case GroupEncoding::Utf8: {
        if (utf8Bom)
            bytes.remove_prefix(3);
        form = utf8Bom ? "UTF-8 с меткой BOM" : "UTF-8";
        const std::size_t valid = ValidUtf8Prefix(bytes);
        text.assign(bytes.substr(0, valid));
        if (valid != bytes.size())
            return fail(valid, "байт не из UTF-8" + std::string(SaveAdvice));
        return true;
    }
    case GroupEncoding::Utf16: {
        bool bigEndian = utf16BeBom || (!utf16LeBom && bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0);
        if (utf16LeBom || utf16BeBom)
            bytes.remove_prefix(2);
        form = bigEndian ? "UTF-16BE" : "UTF-16LE";
        auto unit = [&](std::size_t i) {
            const unsigned char a = bytes[i], b = bytes[i + 1];
            return char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
        };
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            if (i + 1 >= bytes.size())
                return fail(text.size(), "в файле UTF-16 нечётное число байтов: файл обрезан");
            const char16_t u = unit(i);
            if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
                AppendUtf8(text, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
                i += 2;
            } else if (u >= 0xD800 && u <= 0xDFFF) {
                return fail(text.size(), "непарный суррогат UTF-16" + std::string(SaveAdvice));
            } else {
                AppendUtf8(text, u);
            }
        }
        return true;
    }
    case GroupEncoding::Windows1251:
        form = "Windows-1251";
        for (const unsigned char c : bytes) {
            if (c < 0x80)
                text += char(c);
            else if (c >= 0xC0)
                AppendUtf8(text, 0x0410 + (c - 0xC0));
            else if (Cp1251High[c - 0x80] != 0)
                AppendUtf8(text, Cp1251High[c - 0x80]);
            else
                return fail(text.size(), "байт 0x98 не из кодировки Windows-1251" + std::string(SaveAdvice));
        }
        return true;
    }
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    // Blanks, tabs and the no-break space a spreadsheet leaves around a cell.
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (text.starts_with("\xC2\xA0"))
            text.remove_prefix(2);
        else
            break;
    }
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.ends_with("\xC2\xA0"))
            text.remove_suffix(2);
        else
            break;
    }
    return text;
}

// The lines of text, split at CR, LF or CRLF.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The separator of the first line that has one outside quotes: a tab, then ";", then ",".
char SeparatorOf(const std::vector<std::string_view>& lines)
{
    for (std::string_view line : lines) {
        bool quoted = false, tab = false, semicolon = false, comma = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && c == '\t')
                tab = true;
            else if (!quoted && c == ';')
                semicolon = true;
            else if (!quoted && c == ',')
                comma = true;
        }
        if (tab || semicolon || comma)
            return tab ? '\t' : semicolon ? ';' : ',';
    }
    return ';';
}

// The cells of one line, with spreadsheet quoting ("a;b" and "" for a quote);
// false with the column at fault when a quote is left open or text follows one.
bool SplitCells(std::string_view line, char separator, std::vector<std::string>& cells, int& badColumn)
{
    cells.assign(1, {});
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                cells.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                cells.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"' && Trimmed(cells.back()).empty() && !wasQuoted) {
            cells.back().clear();
            quoted = wasQuoted = true;
        } else if (c == separator) {
            cells.emplace_back();
            wasQuoted = false;
        } else if (wasQuoted && c != ' ' && c != '\t') {
            badColumn = int(cells.size());
            return false;
        } else if (!wasQuoted) {
            cells.back() += c;
        }
    }
    badColumn = int(cells.size());
    return !quoted;
}

bool HasControlCharacter(std::string_view text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

// A header cell reduced for comparison: lower case, ё as е, letters and digits only.
std::string HeaderWord(std::string_view cell)
{
    std::string out;
    for (std::size_t i = 0; i < cell.size();) {
        const unsigned char c = cell[i];
        if (c < 0x80) {
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))
                out += char(c);
            else if (c >= 'A' && c <= 'Z')
                out += char(c - 'A' + 'a');
            ++i;
            continue;
        }
        // Two-byte Cyrillic: А..Я (D0 90..D0 AF) to а..я, Ё and ё to е.
        if (i + 1 < cell.size() && (c == 0xD0 || c == 0xD1)) {
            const unsigned char d = cell[i + 1];
            char32_t u = ((c & 0x1F) << 6) | (d & 0x3F);
            if (u >= 0x410 && u <= 0x42F)
                u += 0x20;
            if (u == 0x401 || u == 0x451)
                u = 0x435;
            if (u >= 0x430 && u <= 0x44F)
                AppendUtf8(out, u);
            i += 2;
            continue;
        }
        ++i;
    }
    return out;
}

enum class Column { Other, FullName, Surname, GivenName, Patronymic, Student, F1 };

Column ColumnOf(std::string_view cell)
{
    // Whole words for the name's columns, so that a student called
    // «Студент 1» is not a heading; f1's heading may say more («Частота f1, Гц»).
    const std::string word = HeaderWord(cell);
    auto any = [&](std::initializer_list<std::string_view> words) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    if (any({"фио", "фиостудента", "фамилияимяотчество", "фамилияимя", "фамилияиимя", "fullname"}))
        return Column::FullName;
    if (any({"фамилия", "surname", "lastname"}))
        return Column::Surname;
    if (any({"имя", "name", "firstname"}))
        return Column::GivenName;
    if (any({"отчество"}))
        return Column::Patronymic;
    if (any({"студент", "студентка", "студенты", "обучающийся", "student"}))
        return Column::Student;
    if (any({"f1", "f1гц", "ф1", "frequency"}) || word.starts_with("частота"))
        return Column::F1;
    return Column::Other;
}

// Where the name and f1 stand: the columns of a name (one, or the parts to
// join with blanks) and of f1, counting from 0.
struct Layout {
    std::vector<std::size_t> name;
    std::size_t f1 = 1;
    bool header = false;
};

// The layout a header row gives, if the row is a header: a row is one when it
// names both a name column and an f1 column; headerWords tells when it names
// one of them only, which is refused rather than read as a student.
bool HeaderLayout(const std::vector<std::string>& row, Layout& layout, bool& headerWords)
{
    std::map<Column, std::size_t> found;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Column column = ColumnOf(row[i]);
        if (column != Column::Other && !found.count(column))
            found[column] = i;
    }
    headerWords = !found.empty();
    if (!found.count(Column::F1))
        return false;
    // Built apart and given only when the row is a header: an f1 column without
    // a name column must leave the layout of a file without a header as it was.
    Layout header;
    header.header = true;
    header.f1 = found[Column::F1];
    if (found.count(Column::FullName))
        header.name = {found[Column::FullName]};
    else if (found.count(Column::Surname))
        for (Column part : {Column::Surname, Column::GivenName, Column::Patronymic})
            if (found.count(part))
                header.name.push_back(found[part]);
    if (header.name.empty() && found.count(Column::Student))
        header.name = {found[Column::Student]};
    if (header.name.empty() && found.count(Column::GivenName))
        header.name = {found[Column::GivenName]};
    if (header.name.empty())
        return false;
    layout = header;
    return true;
}

}  // namespace

bool ParseGroupEncoding(std::string_view name, GroupEncoding& encoding)
{
    const std::string word = HeaderWord(name);
    if (word == "utf8")
        encoding = GroupEncoding::Utf8;
    else if (word == "utf16" || word == "utf16le" || word == "unicode")
        encoding = GroupEncoding::Utf16;
    else if (word == "windows1251" || word == "cp1251" || word == "1251")
        encoding = GroupEncoding::Windows1251;
    else
        return false;
    return true;
}

bool ReadGroupText(std::string_view bytes, GroupEncoding encoding, GroupFile& group, GroupRefusal& refusal)
{
    group = {};
    refusal = {};
    std::string text, form;
    if (!Decode(bytes, encoding, text, form, refusal))
        return false;
    const std::vector<std::string_view> lines = Lines(text);
    const char separator = SeparatorOf(lines);
    GroupTable table;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> cells;
        int column = 0;
        if (!SplitCells(lines[i], separator, cells, column)) {
            refusal = {int(i + 1), column, "кавычки не закрыты или после закрывающей кавычки есть текст"};
            return false;
        }
        table.push_back(std::move(cells));
    }
    if (!ReadGroupTable(table, group, refusal))
        return false;
    group.form = form + ", разделитель «" + (separator == '\t' ? std::string("табуляция") : std::string(1, separator)) +
                 "»" + (group.form.empty() ? "" : ", " + group.form);
    return true;
}

bool ReadGroupTable(const GroupTable& table, GroupFile& group, GroupRefusal& refusal)
{
    group.students.clear();
    group.warnings.clear();
    group.form.clear();
    refusal = {};
    std::vector<int> lineOf;   // each student's row, from 1
    Layout layout;
    layout.name = {0};
    bool first = true;
    for (std::size_t r = 0; r < table.size(); ++r) {
        const int number = int(r + 1);
        std::vector<std::string> row;
        for (const std::string& cell : table[r])
            row.emplace_back(Trimmed(cell));
        while (!row.empty() && row.back().empty())
            row.pop_back();   // a spreadsheet's empty columns
        if (row.empty())
            continue;
        auto fail = [&](std::size_t column, const std::string& what) {
            refusal = {number, int(column + 1), what};
            group.students.clear();
            group.warnings.clear();
            return false;
        };
        if (first) {
            first = false;
            bool headerWords = false;
            if (HeaderLayout(row, layout, headerWords)) {
                std::string names;
                for (std::size_t column : layout.name)
                    names += (names.empty() ? "«" : ", «") + row[column] + "»";
                group.form = "заголовок в строке " + std::to_string(number) + ": имя — " + names + ", f1 — «" +
                             row[layout.f1] + "»";
                continue;
            }
            // Heading words beside an f1 the run accepts are a student's line.
            const bool hasF1 = std::any_of(row.begin(), row.end(), [](std::string cell) {
                std::replace(cell.begin(), cell.end(), ',', '.');
                return CheckFrequency(cell, ".").refusal.empty();
            });
            if (headerWords && !hasF1)
                return fail(0, "заголовок без столбца имени или частоты: нужны столбцы «ФИО» (или «Фамилия», "
                               "«Имя», «Отчество», или «Студент») и «f1» (или «Частота»)");
        }
        auto cell = [&](std::size_t column) { return column < row.size() ? row[column] : std::string(); };
        if (!layout.header && row.size() > 2)
            return fail(2,
                        "нужны два столбца, имя и f1, а их " + std::to_string(row.size()) +
                            "; если столбцов больше, первой строкой дайте заголовок: «ФИО» и «f1»");
        std::string name;
        for (std::size_t column : layout.name)
            if (!cell(column).empty())
                name += (name.empty() ? "" : " ") + cell(column);
        const std::string f1Typed = cell(layout.f1);
        if (name.empty() && f1Typed.empty())
            continue;   // a register's row left unfilled
        if (name.empty())
            return fail(layout.name[0], "не указано имя студента");
        for (std::size_t column : layout.name)
            if (HasControlCharacter(cell(column)))
                return fail(column, "в имени студента есть управляющий символ");
        if (f1Typed.empty())
            return fail(layout.f1, "не указана частота f1 студента «" + name + "»; нужно число от 300 до 3400 Гц");
        // A Russian spreadsheet's decimal comma, when the number has no point besides.
        std::string f1Text = f1Typed;
        if (std::count(f1Text.begin(), f1Text.end(), ',') == 1 && f1Text.find('.') == std::string::npos)
            f1Text[f1Text.find(',')] = '.';
        const CheckedFrequency f1 = CheckFrequency(f1Text, ".");
        if (!f1.refusal.empty()) {
            const bool range = f1.refusal.starts_with(FrequencyRangeMessage);
            return fail(layout.f1, (range ? std::string(FrequencyRangeMessage) : std::string(BadFrequencyMessage)) +
                                       f1Typed +
                                       (range ? "; нужна частота от 300 до 3400 Гц"
                                              : "; нужно число герц от 300 до 3400, без единиц, дробная часть "
                                                "через запятую или точку"));
        }
        if (group.students.size() == MaxVariants)
            return fail(0, "больше " + CountOf(long(MaxVariants), "студента", "студентов", "студентов") +
                               "; разделите группу на несколько файлов");
        group.students.push_back({name, f1Text, f1.hertz, {}});
        lineOf.push_back(number);
    }
    if (group.students.empty()) {
        refusal = {0, 0, "в файле нет ни одного студента: нужны строки «имя;f1», по строке на студента"};
        return false;
    }
    // The same name twice: both kept (two students may share a name), each
    // told apart on the key's cover by the line it came from.
    std::map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t i = 0; i < group.students.size(); ++i) {
        byName[HeaderWord(group.students[i].student)].push_back(i);
    }
    for (const auto& [key, students] : byName) {
        if (students.size() < 2 || key.empty())
            continue;
        std::string rows;
        for (std::size_t i : students) {
            rows += (rows.empty() ? "" : ", ") + std::to_string(lineOf[i]);
            group.students[i].source = "строка " + std::to_string(lineOf[i]);
        }
        group.warnings.push_back("«" + group.students[students[0]].student + "» в строках " + rows +
                                 "; в ключе все, на обложке — с номером строки");
    }
    return true;
}
