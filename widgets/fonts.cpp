// fonts : the pixel fonts and their stand-ins.
#include "widgets/fonts.h"

#include <QStringList>

#include <cstring>

namespace {

// Families that no font package of the machine provides, with the installed
// face that comes nearest. Garamond: Linux Libertine is the nearest old-style
// face whose bold has Cyrillic.
struct StandIn {
    const char* family;
    const char* installed;
};
constexpr StandIn StandIns[] = {
    {"Garamond", "Linux Libertine O"},
};

}  // namespace

QFont PixelFont(const char* family, int pixels, FontStyle style)
{
    QStringList families{QString::fromUtf8(family)};
    for (const StandIn& s : StandIns)
        if (std::strcmp(s.family, family) == 0)
            families << QString::fromUtf8(s.installed);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
    font.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
