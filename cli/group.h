// SPDX-License-Identifier: GPL-3.0-or-later
// group : the students of a lab class and their variants (f1), read from the
// instructor's CSV file or dealt at random from a range.
#pragma once

#include "engine/real.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Variant {
    std::string student;   // as the group file gives it, or "Вариант N"
    std::string f1Text;    // f1 as typed, with a decimal point
    Real f1 = 0;           // the f1 the run uses
};

// The most variants one document takes: a class, or a whole stream of them.
inline constexpr std::size_t MaxVariants = 300;

// The group file as a spreadsheet saves it: UTF-8 (a byte-order mark allowed),
// lines "name;f1" or "name,f1", fields in double quotes where they hold the
// separator, a header line first or not, blank lines ignored. With ";" the
// decimal separator of f1 may be a comma. Every f1 must be one the program
// accepts. On a bad line, an empty result, errorLine its number (0 when the
// whole file is at fault) and error what is wrong.
std::vector<Variant> ReadGroup(std::string_view bytes, std::string& error, int& errorLine);

// count distinct f1 values (distinct as the run uses them) from
// from, from + step, … up to to, chosen and ordered by a pseudo-random
// sequence of seed: the same arguments deal the same variants everywhere.
// Named "Вариант 1" … On bad arguments, empty and error.
std::vector<Variant> DealVariants(int count, Real from, Real to, Real step, std::uint64_t seed,
                                  std::string& error);
