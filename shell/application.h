// SPDX-License-Identifier: GPL-3.0-or-later
// application : what the program sets on the application object before its
// first window: its title and version, the icon, Qt's own texts in Russian,
// and that only the introduction window's close ends it.
#pragma once

#include "files/runtimefolder.h"

#include <memory>

// Readies the process's environment before the application object exists.
// With no session bus to talk to (a kiosk session, ssh, su), Qt's D-Bus
// library would start one of its own, which outlives the program and writes
// into the home folder; the program then uses no bus instead. Where a bus
// exists, accessibility reaches the screen reader through it as before.
// Without a usable runtime folder (XDG_RUNTIME_DIR unset, missing, a file,
// another user's), Qt would make one that stays, with a warning on the
// terminal: the program gets a private one instead, which goes when the
// returned object is destroyed (RuntimeFolder).
[[nodiscard]] std::unique_ptr<RuntimeFolder> PrepareEnvironment();

// Sets up the running QApplication; once per process (later calls do nothing).
// The title comes from the executable's name (ProgramTitle) and is the
// application's name only: no display name is set, because on X11 Qt appends
// a display name to every window title.
void SetUpApplication();

// Whether Qt's own texts (context menus, standard buttons) were found in
// Russian; false when the translation package is missing, and Qt's texts
// stay English.
bool QtTextsInRussian();

// Makes a request to end the process (SIGTERM, SIGINT, SIGHUP: a logout, a
// kill, Ctrl+C in the terminal) end the event loop as a close does, so that
// the windows go and nothing made for the run stays behind. Call after the
// application object exists.
void EndLoopOnTerminationSignals();
