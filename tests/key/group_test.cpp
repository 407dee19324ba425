// SPDX-License-Identifier: GPL-3.0-or-later
// The key's counts in Russian: the word's form follows the number's last digits.
#include "cli/group.h"

#include <gtest/gtest.h>

TEST(CountOf, TheFormFollowsTheLastDigits)
{
    const struct {
        long n;
        const char* text;
    } cases[] = {{0, "0 вариантов"},    {1, "1 вариант"},      {2, "2 варианта"},     {4, "4 варианта"},
                 {5, "5 вариантов"},    {11, "11 вариантов"},  {12, "12 вариантов"},  {14, "14 вариантов"},
                 {21, "21 вариант"},    {22, "22 варианта"},   {25, "25 вариантов"},  {31, "31 вариант"},
                 {101, "101 вариант"},  {111, "111 вариантов"}, {112, "112 вариантов"}, {300, "300 вариантов"}};
    for (const auto& c : cases)
        EXPECT_EQ(CountOf(c.n, "вариант", "варианта", "вариантов"), c.text) << c.n;
}
