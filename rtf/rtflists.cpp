// SPDX-License-Identifier: GPL-3.0-or-later
// rtflists : the lists' definitions as read, and their numbers counted and
// written in decimal, Roman or letters.
#include "rtf/rtflists.h"

#include <algorithm>
#include <utility>

namespace rtf {

namespace {

// The tables the file defines are capped so that no file can make them grow without bound.
constexpr size_t MaxTableEntries = 4096;
// Nine levels, matching the nine counters per list and the level codes 0 .. 8 in a level's text.
constexpr size_t MaxListLevels = 9;
constexpr qsizetype MaxLevelText = 64;

// Greedy subtraction from the largest value: 1994 takes m, cm, xc, iv and gives "mcmxciv".
QString Roman(int n, bool upper)
{
    static const std::pair<int, const char*> parts[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
        {100, "c"}, {90, "xc"}, {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString out;
    for (const auto& [value, letters] : parts)
        for (; n >= value; n -= value)
            out += QLatin1String(letters);
    return upper ? out.toUpper() : out;
}

// A level's number as its format writes it; empty for bullets and none.
QString FormatNumber(int n, int format)
{
    switch (format) {
    // Roman numerals only for 1 .. 3999; any other number falls through to decimal.
    case 1: case 2: if (n > 0 && n < 4000) return Roman(n, format == 1); break;
    // The letter is repeated (n - 1) / 26 + 1 times: 28 gives "BB" and 260 ten Z's; above 260
    // falls through to decimal.
    case 3: case 4:
        // A … Z, then AA … ZZ, as word processors count on.
        if (n > 0 && n <= 26 * 10)
            return QString((n - 1) / 26 + 1, QChar((format == 3 ? 'A' : 'a') + (n - 1) % 26));
        break;
    case 22: return QString::number(n).rightJustified(2, u'0');
    case 23: case 255: return {};
    default: break;
    }
    return QString::number(n);
}

}  // namespace

void ListNumbering::ListWord(Act act, int param)
{
    if (act == Act::List) {
        // Past the cap no list is added; the last one's levels are cleared, so the words that
        // follow redefine it.
        if (lists_.size() < MaxTableEntries)
            lists_.emplace_back();
        else
            lists_.back().levels.clear();
        return;
    }
    // Words before any \list have no list to go to and are dropped.
    if (lists_.empty())
        return;
    ListDef& list = lists_.back();
    if (act == Act::ListId) {
        list.id = param;
    } else if (act == Act::Level) {
        // A level past the ninth is not added, so its format, start and follow words change the
        // ninth.
        if (list.levels.size() < MaxListLevels)
            list.levels.emplace_back();
    } else if (ListLevelDef* level = CurrentLevel()) {
        switch (act) {
        case Act::LevelFormat: level->format = param; break;
        case Act::LevelStart: level->start = param; break;
        case Act::LevelFollow: level->follow = param; break;
        default: break;
        }
    }
}

void ListNumbering::OverrideWord(Act act, int param)
{
    // \lsN maps to the \listid read last in its override, or 0 if none came after \list; a
    // repeated \ls number takes the newer id.
    if (act == Act::List)
        overrideListId_ = 0;
    else if (act == Act::ListId)
        overrideListId_ = param;
    else if (act == Act::ListOverride && overrides_.size() < MaxTableEntries)
        overrides_[param] = overrideListId_;
}

ListLevelDef* ListNumbering::CurrentLevel()
{
    if (lists_.empty() || lists_.back().levels.empty())
        return nullptr;
    return &lists_.back().levels.back();
}

void ListNumbering::AddLevelText(const QString& text)
{
    if (ListLevelDef* level = CurrentLevel(); level && level->text.size() < MaxLevelText)
        level->text += text;
}

QString ListNumbering::Next(int override, int level)
{
    const auto over = overrides_.find(override);
    // An unmapped override gives id -1; where lists share an id, the first defined wins.
    const int id = over == overrides_.end() ? -1 : over->second;
    const auto list = std::find_if(lists_.begin(), lists_.end(), [id](const ListDef& l) { return l.id == id; });
    if (list == lists_.end() || level < 0 || level >= int(list->levels.size()))
        return {};
    // Counters are kept by list id, so every override of one list continues the same count.
    std::array<int, 9>& numbers = counters_[id];
    const ListLevelDef& def = list->levels[size_t(level)];
    // The first number is the level's start, at least 1; later ones add one: start 5 gives 5, 6,
    // 7.
    numbers[size_t(level)] = numbers[size_t(level)] > 0 ? numbers[size_t(level)] + 1 : std::max(1, def.start);
    // Deeper levels go back to zero, so a sublist restarts after each item above it.
    std::fill(numbers.begin() + level + 1, numbers.end(), 0);
    // The text's first character is its length; codes 0 .. 8 are the levels' numbers.
    QString text;
    // The length is capped by the characters present. Example: length 3, then code 0, '.', code 1,
    // with counts 2 and 4 in decimal, gives "2.4".
    const int length = def.text.isEmpty() ? 0 : std::min<int>(def.text[0].unicode(), def.text.size() - 1);
    for (int i = 1; i <= length; ++i) {
        const char16_t c = def.text[i].unicode();
        // A level not yet counted shows 1; other codes below 0x20 are dropped.
        if (c < list->levels.size())
            text += FormatNumber(std::max(1, numbers[c]), list->levels[c].format);
        else if (c >= 0x20)
            text += QChar(c);
    }
    // Blank text, as when every level code writes nothing, gets no tab or blank after it.
    if (text.trimmed().isEmpty())
        return text;
    if (def.follow == 0)
        text += u'\t';
    else if (def.follow == 1)
        text += u' ';
    return text;
}

}  // namespace rtf
