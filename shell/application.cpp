// SPDX-License-Identifier: GPL-3.0-or-later
// application : the application object's set-up.
#include "shell/application.h"

#include "lorven/version.h"
#include "shell/programtitle.h"
#include "widgets/pictures.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

namespace {
bool russianQt = false;
}  // namespace

void SetUpApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QCoreApplication::setApplicationName(ProgramTitle(QCoreApplication::applicationFilePath()));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    // The installed menu entry is lorven.desktop: named here, the desktop's task
    // bar matches the windows to it and shows its icon (on X11 also through the
    // window class, "Lorven", which the entry gives as StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral("lorven"));
    // One look on every system: Qt's own Fusion style, which Qt uses on Linux
    // without a desktop's theme (Windows' native style would elide the line
    // lists' items and draw other frames).
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(ProgramIcon());
    // The other windows stay in existence, hidden, once left: only the
    // introduction window's close ends the program (the flow exits the loop).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Every text the student sees is Russian, whatever the desktop's language:
    // also Qt's own, such as the text boxes' context menus.
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    russianQt = qtTexts->load(QStringLiteral("qtbase_ru"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                && QCoreApplication::installTranslator(qtTexts);
}

bool QtTextsInRussian()
{
    return russianQt;
}
