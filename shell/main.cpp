// Лорвен: the program entry. The introduction window is the main window; the
// program runs until it closes.
#include "shell/LB00.h"
#include "shell/programtitle.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString title = ProgramTitle(QCoreApplication::applicationFilePath());
    QCoreApplication::setApplicationName(title);
    QGuiApplication::setApplicationDisplayName(title);
    QCoreApplication::setApplicationVersion("2.2.0.1");
    QApplication::setWindowIcon(QIcon(":/assets/icon.svg"));
    // The other windows stay in existence, hidden, once left: only the
    // introduction window's close ends the program (it exits the loop itself).
    QGuiApplication::setQuitOnLastWindowClosed(false);

    fmExample = new TfmExample;
    fmExample->showMaximized();
    const int result = QApplication::exec();
    // Every other window is owned, directly or through its owner, by this one.
    delete fmExample;
    return result;
}
