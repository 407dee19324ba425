// SPDX-License-Identifier: GPL-3.0-or-later
// programtitle : the application's title, taken from the executable's name —
// the caption of every message box and the name on the task bar.
#pragma once

#include <QString>

// The file name of path up to its first dot, first letter unchanged and the
// rest in lower case: "C:/lab/LORVEN.exe" gives "Lorven".
QString ProgramTitle(const QString& executablePath);
