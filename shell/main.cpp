// SPDX-License-Identifier: GPL-3.0-or-later
// Лорвен: the program entry. The window flow starts the introduction window,
// the main window; the program runs until it closes.
#include "shell/application.h"
#include "shell/windowflow.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char* argv[])
{
#if defined(Q_OS_WIN)
    // FreeType draws the shipped faces on Windows as it does on Linux, with the
    // same hinting and so the same advances: every caption fits as it does there.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    // Kept until the application object is gone.
    const auto runtimeFolder = PrepareEnvironment();
    QApplication app(argc, argv);
    SetUpApplication();
    EndLoopOnTerminationSignals();
    // Destroyed after the loop ends, and every window with it.
    WindowFlow flow;
    flow.Start();
    return QApplication::exec();
}
