// SPDX-License-Identifier: GPL-3.0-or-later
// fonts : the pixel fonts and their stand-ins.
#include "widgets/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

// The windows' own family.
constexpr char WindowFamily[] = "MS Sans Serif";

// Every family the designs name, with the installed face that takes its
// place. The Liberation faces have the advances of the families they stand
// for, so captions keep the widths their places were made for; Linux
// Libertine is the nearest old-style face whose bold has Cyrillic.
struct StandIn {
    const char* family;
    const char* installed;
};
constexpr StandIn StandIns[] = {
    {WindowFamily, "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Garamond", "Linux Libertine O"},
};

// Whether this build ships its stand-in faces; then the designs' families are
// mapped to them directly, since the system may have faces of those names.
bool shippedFaces = false;

// A build that carries the stand-in faces (the Windows build: Windows has
// none of them) keeps them in the folder "fonts" beside the program.
void AddShippedFaces()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name : folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        shippedFaces = QFontDatabase::addApplicationFont(folder.filePath(name)) >= 0 || shippedFaces;
}

// Once, while the application object exists: the stand-ins for every way a
// family is asked for, and the windows' family as the default.
void InstallStandIns()
{
    static bool installed = false;
    if (installed || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    installed = true;
    AddShippedFaces();
    for (const StandIn& s : StandIns)
        QFont::insertSubstitution(QString::fromUtf8(s.family), QString::fromUtf8(s.installed));
    QFont font = QGuiApplication::font();
    font.setFamilies({FontFamily(WindowFamily)});
    if (shippedFaces)
        font.setPointSize(9);   // the size Linux's toolkit gives it (Windows' is 8.25)
    // Text with no hinting of its own (menus, captions a style sheet sizes)
    // takes this one: vertical hinting only, as Debian's font configuration
    // gives it. Left to the platform, FreeType on Windows hints it fully, and
    // fully hinted advances made every such caption about 5 % wider there.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // The widgets' setter also drops the fonts the platform's theme gave single
    // classes: Windows gives menus, hints and message boxes its own menu and
    // status faces, which would stand in a smaller serif face there.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setFont(font);
    else
        QGuiApplication::setFont(font);
}

}  // namespace

QString FontFamily(const char* family)
{
    InstallStandIns();
    if (shippedFaces) {
        for (const StandIn& s : StandIns) {
            if (qstrcmp(s.family, family) == 0)
                return QString::fromUtf8(s.installed);
        }
    }
    return QString::fromUtf8(family);
}

QFont PixelFont(const char* family, int pixels, FontStyle style)
{
    QFont font;
    font.setFamilies({FontFamily(family)});
    font.setPixelSize(pixels);
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
    font.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
