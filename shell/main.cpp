// SPDX-License-Identifier: GPL-3.0-or-later
// Лорвен: the program entry. The window flow starts the introduction window,
// the main window; the program runs until it closes.
#include "shell/application.h"
#include "shell/windowflow.h"

#include "lorven/version.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // The one option of the program's own, for the administrator who asks
    // which build is installed; it needs no screen.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("LORVEN (Лорвен) %s\n", ProgramVersion);
        return 0;
    }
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
