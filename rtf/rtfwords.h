// SPDX-License-Identifier: GPL-3.0-or-later
// rtfwords : the control words the RTF reader knows, and what each does to
// the text, the formats or the destination it is read into. A word not
// listed here is ignored (and, in the text, reported as one the viewer does
// not show).
#pragma once

#include <string_view>

namespace rtf {

enum class Script { Normal, Sub, Super };
enum class Caps { None, All, Small };

enum class Act {
    None, Par, Line, Char, Skip, Unshown, FontTable, ColorTable, CodePage, AnsiCpg, Deff, Uc, Unicode,
    Plain, Pard, Bold, Italic, Underline, UnderlineNone, Hidden, Capitals, Script, Raise, FontSize, Color,
    Font, Align, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, Charset, Red, Green, Blue,
    Footnote, FootnoteMark, Upr, Ud, FieldInstruction, FieldResult, NestedRow, NestedRowProperties,
    // Lists: the number a word processor wrote before a paragraph, the
    // paragraph's list and level, and the tables that define their numbers.
    ListText, ListOverride, ListLevel, ListTable, ListOverrideTable, List, ListId, Level, LevelFormat,
    LevelStart, LevelText, LevelFollow,
    // Tables: the end of a cell (1 \cell, 2 \nestcell) and of a row, a
    // row's definition and its cells' right edges, a paragraph's nesting.
    Cell, Row, RowDefaults, CellEdge, InTable, TableLevel,
};

struct WordAction {
    Act act;
    int arg = 0;
};

// What the control word does, or nullptr for a word the reader does not know.
const WordAction* FindWord(std::string_view word);

}  // namespace rtf
