// SPDX-License-Identifier: GPL-3.0-or-later
// bare_window : the yardstick for the program's start-up — a bare Qt 6
// QMainWindow with a title, shown maximized, and nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Голое окно Qt"));
    window.showMaximized();
    return QApplication::exec();
}
