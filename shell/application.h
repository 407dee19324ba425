// SPDX-License-Identifier: GPL-3.0-or-later
// application : what the program sets on the application object before its
// first window: its title and version, the icon, Qt's own texts in Russian,
// and that only the introduction window's close ends it.
#pragma once

// Sets up the running QApplication; once per process (later calls do nothing).
// The title comes from the executable's name (ProgramTitle) and is the
// application's name only: no display name is set, because on X11 Qt appends
// a display name to every window title.
void SetUpApplication();

// Whether Qt's own texts (context menus, standard buttons) were found in
// Russian; false when the translation package is missing, and Qt's texts
// stay English.
bool QtTextsInRussian();
