// SPDX-License-Identifier: GPL-3.0-or-later
// rtflists : numbered lists. The list table defines each list's levels (how
// a level's number is written), the override table gives each \ls number
// its list, and each list counts its paragraphs level by level, so that a
// paragraph that came without its number (AbiWord keeps the numbers in the
// list table only) is given the one a word processor would show.
#pragma once

#include "rtf/rtfwords.h"

#include <QString>

#include <array>
#include <unordered_map>
#include <vector>

namespace rtf {

// One level of a list: how its number is written.
struct ListLevelDef {
    int format = 0;    // \levelnfc: 0 1, 1 I, 2 i, 3 A, 4 a, 22 01, 23 a bullet, 255 none
    int start = 1;     // \levelstartat
    int follow = 0;    // \levelfollow: 0 a tab, 1 a blank, 2 nothing after the number
    QString text;      // \leveltext: its length, then characters; codes 0 .. 8 stand for the levels' numbers
};

struct ListDef {
    int id = 0;
    std::vector<ListLevelDef> levels;
};

class ListNumbering {
public:
    // A word of the list table: \list starts a list, \listid names it,
    // \listlevel adds a level, \levelnfc, \levelstartat and \levelfollow
    // describe the level added last. \leveltext is the builder's: it reads
    // the level's text into LevelText.
    void ListWord(Act act, int param);
    // A word of the override table: \listoverride's \listid, then \lsN.
    void OverrideWord(Act act, int param);
    // The level defined last, or nullptr before the first.
    ListLevelDef* CurrentLevel();
    // Adds to the level text being read, up to its bound.
    void AddLevelText(const QString& text);
    // The next number of the list that override stands for at this level
    // (0 .. 8), written as the level writes it with what follows it (a tab or
    // a blank); empty, and nothing counted, when the list or its level is not
    // defined; blank when the level's number shows nothing.
    QString Next(int override, int level);

private:
    std::vector<ListDef> lists_;
    std::unordered_map<int, int> overrides_;  // \ls number → list id
    int overrideListId_ = 0;
    std::unordered_map<int, std::array<int, 9>> counters_;  // by list id; 0: not yet started
};

}  // namespace rtf
