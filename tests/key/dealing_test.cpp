// SPDX-License-Identifier: GPL-3.0-or-later
// The variants --count deals, over many seeds and ranges: exactly as many as
// asked, distinct as the run uses them (a range the run rounds may hold the
// same f1 twice as typed apart), each one the run accepts, within the range,
// the same for the same seed; and a range that cannot give enough refused.
#include "cli/group.h"
#include "engine/runs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Range {
    Real from, to, step;
    int distinct;   // the distinct f1 the run makes of it
};

// Ranges as an instructor types them; above 2200 Hz the run rounds to whole hundreds.
const Range ranges[] = {
    {300, 3400, 100, 32},
    {2200, 2400, 50, 3},      // 2250 and 2350 round up onto 2300 and 2400
    {2100, 2300, 25, 6},      // 2100 … 2175 apart, then 2200, 2300
    {3000, 3500, 100, 5},     // 3500 is refused by the run
    {1000, 1001, 0.25L, 5},
    {250, 450, 50, 4},        // 250 is refused by the run
    {3351, 3449, 1, 1},       // every one of them rounds to 3400
};

}  // namespace

TEST(DealVariants, DistinctAsTheRunUsesThemForEverySeedAndRange)
{
    for (const Range& r : ranges) {
        for (int count : {1, r.distinct / 2 + 1, r.distinct}) {
            for (std::uint64_t seed = 0; seed < 200; ++seed) {
                std::string error;
                const std::vector<Variant> dealt = DealVariants(count, r.from, r.to, r.step, seed, error);
                ASSERT_TRUE(error.empty()) << error;
                ASSERT_EQ(dealt.size(), size_t(count)) << "from " << double(r.from) << " seed " << seed;
                std::set<Real> runs;
                for (const Variant& v : dealt) {
                    const CheckedFrequency f1 = CheckFrequency(v.f1Text, ".");
                    ASSERT_TRUE(f1.refusal.empty()) << v.f1Text;
                    ASSERT_EQ(f1.hertz, v.f1) << v.f1Text;
                    runs.insert(f1.hertz);
                }
                ASSERT_EQ(runs.size(), dealt.size())
                    << "from " << double(r.from) << " step " << double(r.step) << " seed " << seed;
                std::string again;
                ASSERT_EQ(DealVariants(count, r.from, r.to, r.step, seed, again).front().f1Text, dealt.front().f1Text);
            }
        }
    }
}

TEST(DealVariants, RefusesWhenTheRangeCannotGiveEnough)
{
    for (const Range& r : ranges) {
        std::string error;
        EXPECT_TRUE(DealVariants(r.distinct + 1, r.from, r.to, r.step, 1, error).empty());
        EXPECT_EQ(error, "в диапазоне только " + std::to_string(r.distinct) + " разных f1 из 300..3400 Гц, а нужно "
                             + std::to_string(r.distinct + 1))
            << "from " << double(r.from) << " step " << double(r.step);
        EXPECT_EQ(DealVariants(r.distinct, r.from, r.to, r.step, 1, error).size(), size_t(r.distinct));
    }
}
