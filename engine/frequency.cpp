// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frequency.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks and control characters, the bytes a trim removes.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Appends a run of digits at text[i] to out; returns how many there were.
std::size_t TakeDigits(std::string_view text, std::size_t& i, std::string& out)
{
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i]))
        out += text[i++];
    return i - start;
}

// strtold in the "C" locale, whatever locale the program runs in.
Real ParseCNumber(const std::string& ascii)
{
#if defined(_WIN32)
    // Windows' C library has no strtold_l (and its from_chars for long double
    // rounds to double): MinGW's strtold rounds to long double exactly but
    // reads the point as the current locale writes it, so the point is
    // written that way.
    const std::string_view point = std::localeconv()->decimal_point;
    std::string local;
    local.reserve(ascii.size() + point.size());
    for (const char c : ascii) {
        if (c == '.')
            local += point;
        else
            local += c;
    }
    return std::strtold(local.c_str(), nullptr);
#else
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return strtold_l(ascii.c_str(), nullptr, cLocale);
#endif
}

}  // namespace

std::optional<Real> ParseTypedNumber(std::string_view text, std::string_view decimalSeparator)
{
    if (decimalSeparator.empty())
        decimalSeparator = ".";
    const std::string_view s = Trimmed(text);
    std::string ascii;
    ascii.reserve(s.size());
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ascii += s[i++];
    if (TakeDigits(s, i, ascii) == 0)
        return std::nullopt;
    if (s.substr(i).starts_with(decimalSeparator)) {
        i += decimalSeparator.size();
        ascii += '.';
        if (TakeDigits(s, i, ascii) == 0)
            return std::nullopt;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ascii += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ascii += s[i++];
        if (TakeDigits(s, i, ascii) == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    // An exponent beyond the range gives ±inf or 0, which the range check refuses.
    return ParseCNumber(ascii);
}
