// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/realtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The values the key and the meter write: sample instants, samples near and
// on pixel edges, levels, the scales' captions, tiny and huge magnitudes, and
// both signs of zero's neighbours.
std::vector<Real> Cases()
{
    std::vector<Real> values{0.0L, 1.0L, -1.0L, 0.5L, 6.25L, 10000.0L, 9993.75L, 123456789.0L, 1e21L, 1e-5L,
                             1.0L / 3, -2.0L / 3, 0.1L, -18.25L, 47.5L, 1e-300L, 2.5e-4L, 100000.0L,
                             1234567.0L, 0.001L, -0.000123L, 1.0L / 600, 5.0L / 600 + 1e-18L, 3.0e15L};
    for (int n = 0; n <= 1600; n += 37)
        values.push_back(n * 6.25L);
    for (int k = 1; k <= 40; ++k)
        values.push_back(std::sin(Real(k)) * std::pow(10.0L, k % 9 - 4));
    return values;
}

std::string Text(std::to_chars_result (*write)(char*, char*, Real), Real value)
{
    char digits[128];
    return {digits, write(digits, digits + sizeof digits, value).ptr};
}

TEST(RealText, PrintfFormsWriteWhatToCharsWrites)
{
#if defined(_WIN32)
    // The printf forms serve the browser build only; MinGW's printf is another
    // C library's, which nothing here relies on.
    GTEST_SKIP() << "the printf forms are the browser build's";
#endif
    for (Real value : Cases()) {
        char a[128], b[128];
        EXPECT_EQ(Text([](char* f, char* l, Real v) { return std::to_chars(f, l, v); }, value),
                  Text([](char* f, char* l, Real v) { return realtext_printf::RealToChars(f, l, v); }, value))
            << "shortest form";
        for (int precision : {15, 21}) {
            const std::string native(a, std::to_chars(a, a + sizeof a, value, std::chars_format::general,
                                                      precision).ptr);
            const std::string printf(b, realtext_printf::RealToChars(b, b + sizeof b, value,
                                                                     std::chars_format::general, precision).ptr);
            EXPECT_EQ(native, printf) << "precision " << precision;
        }
    }
}

TEST(RealText, TooSmallABufferIsAnErrorNotAnOverrun)
{
    char digits[3];
    EXPECT_EQ(realtext_printf::RealToChars(digits, digits + sizeof digits, 1.0L / 3).ec, std::errc::value_too_large);
    EXPECT_EQ(realtext_printf::RealToChars(digits, digits + sizeof digits, 1.0L / 3, std::chars_format::general, 15)
                  .ec,
              std::errc::value_too_large);
}

}   // namespace
