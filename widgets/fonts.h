// SPDX-License-Identifier: GPL-3.0-or-later
// fonts : a font asked for by family name and pixel size, as the windows'
// designs give them, and the installed faces that stand in for those families.
#pragma once

#include <QFont>

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

//  family : the family the design names ("MS Sans Serif", "Arial", "Garamond", …)
//  pixels : character height in pixels
// Glyph advances are whole pixels, as the toolkit's own text has them, so a
// caption takes the width its design gives it.
// The first call (every window makes its fonts before its controls show)
// makes each of those families resolve to its installed stand-in of the same
// advances wherever it is asked for — here, in a style sheet's font-family,
// in a rich text — and makes the windows' own family the application's
// default, which menus, hints and message boxes take.
QFont PixelFont(const char* family, int pixels, FontStyle style = FontStyle::Regular);

// The family to name for a design's family where a family name is written out
// (a style sheet): the family itself, which resolves to its stand-in, or the
// stand-in itself in a build that ships the stand-ins (on Windows, whose own
// "MS Sans Serif" is a bitmap face of other sizes and would win otherwise).
QString FontFamily(const char* family);
