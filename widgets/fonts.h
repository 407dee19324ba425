// fonts : a font asked for by family name and pixel size, as the windows'
// designs give them, with the installed face that stands in for a family the
// machine lacks.
#pragma once

#include <QFont>

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

//  family : the family the design names ("MS Sans Serif", "Arial", "Garamond", …)
//  pixels : character height in pixels
// Glyph advances are whole pixels, as the toolkit's own text has them, so a
// caption takes the width its design gives it.
QFont PixelFont(const char* family, int pixels, FontStyle style = FontStyle::Regular);
