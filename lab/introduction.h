// SPDX-License-Identifier: GPL-3.0-or-later
// introduction : the short description of the laboratory work that the
// introduction shows, line by line, for every front end.
#pragma once

// The 27 lines of the description, exactly as the introduction shows them.
extern const char* const IntroLines[27];
