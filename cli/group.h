// SPDX-License-Identifier: GPL-3.0-or-later
// group : the students of a lab class and their variants (f1), as the group
// file gives them (groupfile) or dealt at random from a range.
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
    std::string source;    // where it came from, when the name alone does not tell it apart ("строка 7")
};

// The most variants one document takes: a class, or a whole stream of them.
inline constexpr std::size_t MaxVariants = 300;

// count distinct f1 values (distinct as the run uses them) from
// from, from + step, … up to to, chosen and ordered by a pseudo-random
// sequence of seed: the same arguments deal the same variants everywhere.
// Named "Вариант 1" … On bad arguments, empty and error.
std::vector<Variant> DealVariants(int count, Real from, Real to, Real step, std::uint64_t seed,
                                  std::string& error);

// "1 вариант", "3 варианта", "31 вариант", "12 вариантов": the count with the
// word in the form Russian grammar gives it (one, few, many).
std::string CountOf(long n, std::string_view one, std::string_view few, std::string_view many);
