// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/group.h"

#include "engine/frequency.h"
#include "engine/runs.h"
#include "cli/svgplot.h"

#include <cmath>
#include <random>
#include <set>

std::vector<Variant> DealVariants(int count, Real from, Real to, Real step, std::uint64_t seed,
                                  std::string& error)
{
    error.clear();
    if (count < 1 || std::size_t(count) > MaxVariants) {
        error = "--count: от 1 до " + std::to_string(MaxVariants);
        return {};
    }
    // The negated comparisons also refuse NaN bounds or a NaN step; the 100000 cap bounds the pool
    // built below.
    if (!(step > 0) || !(from <= to) || (to - from) / step > 100000) {
        error = "--from, --to, --step: нужно from ≤ to и step > 0 (не больше 100000 шагов)";
        return {};
    }
    // The range's values as the run takes them, each once, in order.
    std::vector<Variant> pool;
    std::set<Real> taken;
    // The 1e-9 nudge keeps the last step: 300 to 310 by 0.1 can divide to just under 100, which
    // floor would cut to 99.
    const long steps = long(std::floor((to - from) / step + 1e-9L));
    for (long i = 0; i <= steps; ++i) {
        const Real typed = from + i * step;
        // Passing through DecimalComma makes f1Text the value as printed, with a point; the set
        // drops values that the run reads as the same hertz.
        const std::string text = DecimalComma(typed);
        std::string dotted = text;
        for (char& c : dotted)
            if (c == ',')
                c = '.';
        const CheckedFrequency f1 = CheckFrequency(dotted, ".");
        if (f1.refusal.empty() && taken.insert(f1.hertz).second)
            pool.push_back({{}, dotted, f1.hertz, {}});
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
        // limit is the largest multiple of span, so rejecting anything at or above it makes r %
        // span equally likely for every slot.
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t r;
        do
            r = random();
        while (r >= limit);
        // Slots before i are settled; the draw comes only from the untaken rest.
        std::swap(pool[i], pool[i + r % span]);
        pool[i].student = "Вариант " + std::to_string(i + 1);
    }
    // Only the first count, each already shuffled and named, are kept.
    pool.resize(count);
    return pool;
}

std::string CountOf(long n, std::string_view one, std::string_view few, std::string_view many)
{
    // 11 to 14 take many whatever the last digit: 21 gives one, 22 few, 12 and 111 many.
    const long tens = n % 100, units = n % 10;
    const std::string_view word =
        tens >= 11 && tens <= 14 ? many : units == 1 ? one : units >= 2 && units <= 4 ? few : many;
    return std::to_string(n) + " " + std::string(word);
}
