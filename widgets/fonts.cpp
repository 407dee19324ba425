// SPDX-License-Identifier: GPL-3.0-or-later
// fonts : the pixel fonts and their stand-ins.
#include "widgets/fonts.h"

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

// A build that carries the stand-in faces (the Windows build: Windows has
// none of them) keeps them in the folder "fonts" beside the program.
void AddShippedFaces()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name : folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(name));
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
    font.setFamilies({QString::fromUtf8(WindowFamily)});
    QGuiApplication::setFont(font);
}

}  // namespace

QFont PixelFont(const char* family, int pixels, FontStyle style)
{
    InstallStandIns();
    QFont font;
    font.setFamilies({QString::fromUtf8(family)});
    font.setPixelSize(pixels);
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
    font.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
