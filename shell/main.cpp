// Лорвен: the program entry. The window flow starts the introduction window,
// the main window; the program runs until it closes.
#include "lorven/version.h"
#include "shell/programtitle.h"
#include "shell/windowflow.h"
#include "widgets/pictures.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString title = ProgramTitle(QCoreApplication::applicationFilePath());
    QCoreApplication::setApplicationName(title);
    QGuiApplication::setApplicationDisplayName(title);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    QApplication::setWindowIcon(ProgramIcon());
    // The other windows stay in existence, hidden, once left: only the
    // introduction window's close ends the program (the flow exits the loop).
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // Destroyed after the loop ends, and every window with it.
    WindowFlow flow;
    flow.Start();
    return QApplication::exec();
}
