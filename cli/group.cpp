// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/group.h"

#include "engine/frequency.h"
#include "engine/runs.h"
#include "cli/svgplot.h"

#include <cmath>
#include <random>
#include <set>

namespace {

bool ValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        const int extra = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : (c & 0xF0) == 0xE0 ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The fields of one line, with spreadsheet quoting ("a;b" and "" for a quote).
bool SplitFields(std::string_view line, char separator, std::vector<std::string>& fields)
{
    fields.assign(1, {});
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"' && Trimmed(fields.back()).empty() && !wasQuoted) {
            fields.back().clear();
            quoted = wasQuoted = true;
        } else if (c == separator) {
            fields.emplace_back();
            wasQuoted = false;
        } else if (wasQuoted && c != ' ' && c != '\t') {
            return false;   // text after a closing quote
        } else if (!wasQuoted) {
            fields.back() += c;
        }
    }
    for (std::string& field : fields)
        field = std::string(Trimmed(field));
    return !quoted;
}

bool HasControlCharacter(std::string_view text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

}  // namespace

std::vector<Variant> ReadGroup(std::string_view bytes, std::string& error, int& errorLine)
{
    error.clear();
    errorLine = 0;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<Variant> group;
    char separator = 0;
    bool first = true;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = what;
        errorLine = number;
        group.clear();
        return group;
    };
    while (!bytes.empty()) {
        ++number;
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!ValidUtf8(line))
            return fail("не UTF-8; сохраните файл в кодировке UTF-8");
        if (Trimmed(line).empty())
            continue;
        if (separator == 0)
            separator = line.find(';') != std::string_view::npos ? ';' : ',';
        std::vector<std::string> fields;
        if (!SplitFields(line, separator, fields))
            return fail("кавычки не закрыты или после закрывающей кавычки есть текст");
        while (fields.size() > 2 && fields.back().empty())
            fields.pop_back();   // a spreadsheet's empty columns
        if (fields.size() != 2)
            return fail(std::string("нужны два поля, «имя") + separator + "f1», а их " + std::to_string(fields.size()));
        std::string f1Text = fields[1];
        if (separator == ';' && f1Text.find(',') != std::string::npos && f1Text.find('.') == std::string::npos)
            f1Text[f1Text.find(',')] = '.';
        const bool isNumber = ParseTypedNumber(f1Text, ".").has_value();
        const bool header = first && !isNumber;
        first = false;
        if (header)
            continue;
        if (fields[0].empty())
            return fail("не указано имя студента");
        if (HasControlCharacter(fields[0]))
            return fail("в имени студента есть управляющий символ");
        const CheckedFrequency f1 = CheckFrequency(f1Text, ".");
        if (!f1.refusal.empty())
            return fail((f1.refusal.starts_with(BadFrequencyMessage) ? std::string(BadFrequencyMessage)
                                                                     : f1.refusal) + fields[1]);
        if (group.size() == MaxVariants)
            return fail("больше " + std::to_string(MaxVariants) + " студентов");
        group.push_back({fields[0], f1Text, f1.hertz});
    }
    if (group.empty())
        error = "в файле нет ни одного студента";
    return group;
}

std::vector<Variant> DealVariants(int count, Real from, Real to, Real step, std::uint64_t seed,
                                  std::string& error)
{
    error.clear();
    if (count < 1 || std::size_t(count) > MaxVariants) {
        error = "--count: от 1 до " + std::to_string(MaxVariants);
        return {};
    }
    if (!(step > 0) || !(from <= to) || (to - from) / step > 100000) {
        error = "--from, --to, --step: нужно from ≤ to и step > 0 (не больше 100000 шагов)";
        return {};
    }
    // The range's values as the run takes them, each once, in order.
    std::vector<Variant> pool;
    std::set<Real> taken;
    const long steps = long(std::floor((to - from) / step + 1e-9L));
    for (long i = 0; i <= steps; ++i) {
        const Real typed = from + i * step;
        const std::string text = DecimalComma(typed);
        std::string dotted = text;
        for (char& c : dotted)
            if (c == ',')
                c = '.';
        const CheckedFrequency f1 = CheckFrequency(dotted, ".");
        if (f1.refusal.empty() && taken.insert(f1.hertz).second)
            pool.push_back({{}, dotted, f1.hertz});
    }
    if (pool.size() < std::size_t(count)) {
        error = "в диапазоне только " + std::to_string(pool.size()) +
                " разных f1 из 300..3400 Гц, а нужно " + std::to_string(count);
        return {};
    }
    // A partial Fisher–Yates shuffle on the raw outputs of a fully specified
    // generator, with rejection instead of the library's distributions, whose
    // algorithms differ between standard libraries.
    std::mt19937_64 random(seed);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t span = pool.size() - i;
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t r;
        do
            r = random();
        while (r >= limit);
        std::swap(pool[i], pool[i + r % span]);
        pool[i].student = "Вариант " + std::to_string(i + 1);
    }
    pool.resize(count);
    return pool;
}
