// SPDX-License-Identifier: GPL-3.0-or-later
// The key's options as every subcommand reads them: the pictures' comma lists
// (points and ranges kept in the order given, each once; an empty item or a
// falling range refused; "all" lines), their defaults, and the refusals of
// an option given twice, without a value or not at all.
#include "cli/keyargs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One call of ReadPictures: the options it reads, and either the points, line types, timings and
// scale it must yield or the exact refusal text it must give.
struct PicturesCase {
    KeyOptions options;
    std::vector<int> points;
    std::vector<LineType> lines;
    std::vector<SyncOffset> offsets;
    ScreenScale scale;
    std::string error;   // empty when the options are taken
};

// One message covers every malformed points list below: a falling range "3-1", a trailing empty
// item "1,", an empty value and the point 0, which lies outside 1..15.
const std::string BadPoints = "--points: номера точек 1..15 через запятую, диапазон через дефис (1-15, 2,5,13-15)";
const std::string BadLines = "--line: ideal, linear, nonlinear, none или all, через запятую";

// With no options the defaults come back: all fifteen points, the ideal line, in phase, scale {2,
// 1}. In the second row "14,2-4,3,14" yields 14, 2, 3, 4: first appearances kept, the repeated 3
// and 14 dropped. "none,all" puts the blank line first, and "all" adds only the lines not yet
// listed.
const PicturesCase picturesCases[] = {
    {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {IdealLine}, {InPhaseOffset}, {2, 1}, ""},
    {{{"--points", "14,2-4,3,14"}, {"--line", "none,all"}, {"--timing", "both"}, {"--ampl", "4"}, {"--time", "5"}},
     {14, 2, 3, 4},
     {BlankLine, IdealLine, LinearDistortion, NonlinearDistortion},
     {InPhaseOffset, OutOfPhaseOffset},
     {4, 5},
     ""},
    {{{"--points", "15-15"}, {"--timing", "out"}}, {15}, {IdealLine}, {OutOfPhaseOffset}, {2, 1}, ""},
    {{{"--points", "3-1"}}, {}, {}, {}, {}, BadPoints},
    {{{"--points", "1,"}}, {}, {}, {}, {}, BadPoints},
    {{{"--points", ""}}, {}, {}, {}, {}, BadPoints},
    {{{"--points", "0-3"}}, {}, {}, {}, {}, BadPoints},
    {{{"--line", "ideal,"}}, {}, {}, {}, {}, BadLines},
    {{{"--line", "Ideal"}}, {}, {}, {}, {}, BadLines},
    {{{"--timing", "in,out"}}, {}, {}, {}, {}, "--timing: in, out или both"},
    {{{"--ampl", "5"}}, {}, {}, {}, {}, "--ampl 1..4, --time 1..5"},
    {{{"--time", "+1"}}, {}, {}, {}, {}, "--ampl 1..4, --time 1..5"},
};

}  // namespace

TEST(KeyArgs, PicturesFromTheirOptions)
{
    for (const PicturesCase& c : picturesCases) {
        // Each case is labelled by the first entry of its options, or by "defaults" when there are
        // none.
        SCOPED_TRACE(c.options.empty() ? "defaults" : c.options.begin()->first + " " + c.options.begin()->second);
        KeyPictures pictures;
        std::string error;
        // The return value must be true exactly when no error is expected, and the error text must
        // match even when it is empty.
        EXPECT_EQ(ReadPictures(c.options, pictures, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        // On a refusal the outputs are not checked.
        if (!c.error.empty())
            continue;
        EXPECT_EQ(pictures.points, c.points);
        EXPECT_EQ(pictures.lineTypes, c.lines);
        EXPECT_EQ(pictures.offsets, c.offsets);
        EXPECT_EQ(pictures.scale.ampl, c.scale.ampl);
        EXPECT_EQ(pictures.scale.time, c.scale.time);
    }
}

TEST(KeyArgs, OptionsRefusedWithTheSubcommandsName)
{
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"plot", "--point", "3", "--db", "--point", "4"}, "plot: неизвестный или повторный аргумент --point"},
        {{"plot", "--db", "--db"}, "plot: неизвестный или повторный аргумент --db"},
        {{"plot", "--point"}, "plot: нет значения у --point"},
        {{"plot", "--db"}, "plot: не задан --point"},
        {{"plot", "3"}, "plot: неизвестный или повторный аргумент 3"},
    };
    for (const auto& c : cases) {
        KeyOptions options;
        std::string error;
        // The subcommand's name prefixes every error. In these cases --point takes a value and
        // must be given, and --db is a bare switch. The cases cover a repeated option, a repeated
        // switch, a missing value at the end, a missing required option and a bare word.
        EXPECT_FALSE(ParseOptions(c.args, {"--point"}, {"--db"}, {"--point"}, options, error));
        EXPECT_EQ(error, c.error);
    }
    KeyOptions options;
    std::string error;
    // The word after --point is taken as its value even when it looks like an option. The switch
    // is stored with an empty value.
    EXPECT_TRUE(ParseOptions({"plot", "--db", "--point", "--db"}, {"--point"}, {"--db"}, {"--point"}, options, error));
    EXPECT_EQ(options, (KeyOptions{{"--db", ""}, {"--point", "--db"}}));
}
