// SPDX-License-Identifier: GPL-3.0-or-later
// screenshot_levelmeter : draws the level meter window at 1280 × 900 with a
// reading shown (channel 2 alone on the ideal line, in phase) and saves it as
// a PNG, for the documentation. Run on the offscreen platform.
//   usage: screenshot_levelmeter <output.png>
#include "levelmeter/LB03.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot_levelmeter <output.png>\n");
        return 2;
    }
    // The program's users read "-18,25 dB".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    TfmExample3 window(nullptr);
    window.showNormal();
    window.resize(1280, 900);
    QApplication::processEvents();

    window.findChild<QCheckBox*>(QStringLiteral("cb2"))->setChecked(true);
    window.findChild<QComboBox*>(QStringLiteral("bLiniy3"))->setCurrentIndex(0);
    window.cb4Click();
    QApplication::processEvents();

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
