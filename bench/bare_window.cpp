// SPDX-License-Identifier: GPL-3.0-or-later
// bare_window : the yardsticks for the program's start-up — a bare Qt 6
// QMainWindow with a title, shown maximized, and nothing else; or, with
// --text, the minimal window a program with text has to show: the same window
// with one line of Russian text and one button, which is what starting the
// font database and the style's controls costs any program.
//   lorven-bare-window [--text]
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool text = argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--text");
    QMainWindow window;
    window.setWindowTitle(text ? QStringLiteral("Окно Qt с надписью") : QStringLiteral("Голое окно Qt"));
    if (text) {
        auto* client = new QWidget(&window);
        auto* layout = new QVBoxLayout(client);
        layout->addWidget(new QLabel(QStringLiteral("Лабораторная работа № 2"), client));
        layout->addWidget(new QPushButton(QStringLiteral("Далее >"), client));
        window.setCentralWidget(client);
    }
    window.showMaximized();
    return QApplication::exec();
}
