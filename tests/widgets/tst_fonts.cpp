// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' own family as the application's default: menus and hints take
// it whatever faces the platform's theme gave their classes.
#include "widgets/fonts.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void themeFontsOfSingleClassesGiveWay();
};

// Windows' theme gives menus its menu face and hints its status face; there
// they came out in a smaller serif face than the rest of the window.
void TestFonts::themeFontsOfSingleClassesGiveWay()
{
    const QFont themed(QStringLiteral("Liberation Serif"), 7);
    for (const char* name : {"QMenuBar", "QMenu", "QTipLabel"})
        QApplication::setFont(themed, name);
    PixelFont("MS Sans Serif", 10);   // the first font a window makes

    const QFont windows = QApplication::font();
    QCOMPARE(windows.families().value(0), FontFamily("MS Sans Serif"));
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    window.show();
    file->ensurePolished();
    QCOMPARE(window.menuBar()->font(), windows);
    QCOMPARE(file->font(), windows);
    QCOMPARE(QApplication::font("QTipLabel"), windows);
    // Hinted as Debian's font configuration hints it, not as the platform's
    // FreeType default (full hinting on Windows: captions 5 % wider there).
    QCOMPARE(windows.hintingPreference(), QFont::PreferVerticalHinting);
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
