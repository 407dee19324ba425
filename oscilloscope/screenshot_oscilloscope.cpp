// SPDX-License-Identifier: GPL-3.0-or-later
// screenshot_oscilloscope : draws the oscilloscope window at 1280 × 900 as a
// student leaves it after typing f1 = 1000, choosing the ideal line and
// clicking test point 5, and saves it as a PNG for the documentation.
// Run on the offscreen platform.
//   usage: screenshot_oscilloscope <output.png>
#include "oscilloscope/LB02.h"

#include "widgets/messagebox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot_oscilloscope <output.png>\n");
        return 2;
    }
    // A message here means the picture would not show a run: say so and fail.
    bool refused = false;
    SetMessageHook([&refused](const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        refused = true;
    });

    TfmExample2 window(nullptr);
    // As on a 1280 × 900 screen, whatever the offscreen screen says.
    window.SetScreenHeightSource([] { return 900; });
    window.resize(1280, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    QTest::keyClicks(window.findChild<QLineEdit*>("edInput02"), "1000");
    auto* lines = window.findChild<QComboBox*>("bLiniy");
    lines->setFocus();
    QTest::keyClick(lines, Qt::Key_Home);   // "Идеальная", as the user picks it
    auto* testPoint5 = window.findChild<QRadioButton*>("rb6");
    QTest::mouseClick(testPoint5, Qt::LeftButton, {}, QPoint(5, testPoint5->height() / 2));
    QApplication::processEvents();
    if (refused || !testPoint5->isChecked())
        return 1;

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
