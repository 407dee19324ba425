// SPDX-License-Identifier: GPL-3.0-or-later
// realtext : a Real as decimal text, exactly as std::to_chars writes it (the
// "C" locale, a point), also with a standard library that has no
// floating-point to_chars (the browser build's). Where the library has it,
// these are std::to_chars itself.
#pragma once

#include "engine/real.h"

#include <charconv>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The same texts built from printf and strtold, for libraries without the
// floating-point to_chars; the native tests hold them to std::to_chars.
// printf follows the C library's locale: they serve programs that keep the
// "C" locale, as the browser build does.
namespace realtext_printf {
// Copies text into [first, last): the result to_chars gives.
inline std::to_chars_result Put(char* first, char* last, const std::string& text)
{
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

inline std::to_chars_result RealToChars(char* first, char* last, Real value, std::chars_format fmt,
                                        int precision)
{
    if (fmt != std::chars_format::general)
        return {last, std::errc::invalid_argument};
    char text[128];
    std::snprintf(text, sizeof text, "%.*Lg", precision, value);
    return Put(first, last, text);
}

inline std::to_chars_result RealToChars(char* first, char* last, Real value)
{
    char text[128];
    if (value != value || value == 1 / Real(0) || value == -1 / Real(0)) {
        std::snprintf(text, sizeof text, "%Lg", value);
        return Put(first, last, text);
    }
    // The fewest significant digits that read back as value ...
    int digits = 1;
    for (; digits < 40; ++digits) {
        std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
        if (std::strtold(text, nullptr) == value)
            break;
    }
    // ... written as %e does and as %f would, and the shorter one (fixed on a tie).
    std::string e = text;
    const std::size_t mark = e.find('e');
    const int exponent = std::atoi(e.c_str() + mark + 1);
    std::string sign, significand;
    for (std::size_t i = 0; i < mark; ++i) {
        if (e[i] == '-')
            sign = "-";
        else if (e[i] != '.')
            significand += e[i];
    }
    const int n = static_cast<int>(significand.size());
    std::string fixed;
    if (exponent >= n - 1)
        fixed = significand + std::string(exponent - n + 1, '0');
    else if (exponent >= 0)
        fixed = significand.substr(0, exponent + 1) + "." + significand.substr(exponent + 1);
    else
        fixed = "0." + std::string(-exponent - 1, '0') + significand;
    fixed = sign + fixed;
    std::string scientific = sign + significand.substr(0, 1) + (n > 1 ? "." + significand.substr(1) : "") + "e" +
                             (exponent < 0 ? "-" : "+") + (std::abs(exponent) < 10 ? "0" : "") +
                             std::to_string(std::abs(exponent));
    return Put(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}
}   // namespace realtext_printf

// The shortest text that reads back as value, fixed or scientific, whichever
// is shorter (fixed on a tie).
inline std::to_chars_result RealToChars(char* first, char* last, Real value)
{
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return realtext_printf::RealToChars(first, last, value);
#endif
}

// As printf's %.<precision>Lg in the "C" locale (fmt general only).
inline std::to_chars_result RealToChars(char* first, char* last, Real value, std::chars_format fmt,
                                        int precision)
{
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, fmt, precision);
#else
    return realtext_printf::RealToChars(first, last, value, fmt, precision);
#endif
}
