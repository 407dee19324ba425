// SPDX-License-Identifier: GPL-3.0-or-later
// bare_window : the yardsticks for the program's start-up — a bare Qt 6
// QMainWindow with a title, shown maximized, and nothing else; or, with
// --text, the same window showing one line of text, which is what starting
// the font database costs any program that shows text.
//   lorven-bare-window [--text]
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool text = argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--text");
    QMainWindow window;
    window.setWindowTitle(text ? QStringLiteral("Окно Qt с надписью") : QStringLiteral("Голое окно Qt"));
    if (text)
        window.setCentralWidget(new QLabel(QStringLiteral("Лабораторная работа № 2"), &window));
    window.showMaximized();
    return QApplication::exec();
}
