// SPDX-License-Identifier: GPL-3.0-or-later
// entryhistory : a one-line entry's undo history kept within bounds. Qt
// keeps every character an entry ever lost or gained, for Ctrl+Z, until its
// text is set anew; QLineEdit::clear() itself is recorded as a step. A long
// text pasted again and again would hold memory without end.
#pragma once

class QLineEdit;

// Empties the entry as the program's own reset: no undo step is recorded,
// and the history of what was typed before goes with it.
void ResetEntry(QLineEdit* entry);

// Drops the entry's history after an edit that leaves it holding more than
// longText characters (longer than any value typed by hand), and after every
// editsKept edits, so that what undo keeps stays bounded. Short edits stay
// undoable, the caret stays where it was.
void BoundEntryHistory(QLineEdit* entry, int longText = 64, int editsKept = 256);
