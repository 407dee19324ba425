// SPDX-License-Identifier: GPL-3.0-or-later
// groupfile : the instructor's group file, as a department keeps it — a CSV or
// text file from Excel or LibreOffice in whatever encoding they saved it — turned
// into the students and their f1. Every student in the file ends up in the key or
// the file is refused, with the line and column at fault and what to do about it.
#pragma once

#include "cli/group.h"

#include <string>
#include <string_view>
#include <vector>

// The encodings a group file is read in; Detect tells them from the bytes.
enum class GroupEncoding { Detect, Utf8, Utf16, Windows1251 };

// The --encoding value (utf-8, utf-16, windows-1251 and their usual spellings);
// false for anything else.
bool ParseGroupEncoding(std::string_view name, GroupEncoding& encoding);

// A table read from a spreadsheet file: its rows of cells, as text in UTF-8.
using GroupTable = std::vector<std::vector<std::string>>;

struct GroupFile {
    std::vector<Variant> students;
    std::string form;                    // how it was read, for the run's report
    std::vector<std::string> warnings;   // what was read but looks wrong (a name twice)
};

// Where a group file is at fault, and why; line and column count from 1, 0
// when the fault is the whole file's (or the whole line's).
struct GroupRefusal {
    int line = 0;
    int column = 0;
    std::string what;
};

// The text file's bytes decoded as encoding says (Detect: a byte-order mark,
// else valid UTF-8, else Windows-1251, which Russian Excel writes), split into
// lines at CR, LF or CRLF and into cells at ";", "," or a tab (the first line
// tells which), then read as a table. false with refusal set on a fault.
bool ReadGroupText(std::string_view bytes, GroupEncoding encoding, GroupFile& group, GroupRefusal& refusal);

// The students of a table whose rows are the file's lines:
//  - a first row whose cells name the columns (ФИО, or Фамилия, Имя, Отчество
//    joined; Студент; Имя; f1, Частота …) says where name and f1 stand, and
//    other columns are ignored;
//  - without such a row every row is "name, f1", two cells.
// A row with neither name nor f1 is skipped (a register's unfilled lines); any
// other row without a name or a valid f1 refuses the file. The same name twice
// is kept twice, with a warning, and told apart by its line.
bool ReadGroupTable(const GroupTable& table, GroupFile& group, GroupRefusal& refusal);
