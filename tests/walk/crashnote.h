// SPDX-License-Identifier: GPL-3.0-or-later
// crashnote : a line that the walk keeps up to date — seed, step, action —
// and that is written to the error output if the process dies (a crash, an
// abort, or a sanitizer's report), so that a dead walk can be replayed too.
#pragma once

// Installs the handlers in front of those already there (the test library's),
// which still run after the note. The note is empty until the first SetCrashNote.
void InstallCrashNote();
// Copies text (truncated to a fixed size) for the handlers to write.
void SetCrashNote(const char* text);
