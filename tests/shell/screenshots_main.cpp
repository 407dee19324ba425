// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures of the introduction window and the quiz window, as a
// student first sees them, at 1280 × 900 into the folder given as argument.
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/windowflow.h"
#include "widgets/pictures.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

namespace {
bool Save(QWidget* window, const QString& path)
{
    window->showNormal();
    window->resize(1280, 900);
    QCoreApplication::processEvents();
    return window->grab().save(path);
}
}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName("Lorven");
    QApplication::setWindowIcon(ProgramIcon());
    const QDir folder(argc > 1 ? argv[1] : ".");

    WindowFlow flow;
    flow.Start();
    bool saved = Save(flow.fmExample(), folder.filePath("intro.png"));
    flow.fmExample()->bbRunClick();
    saved = Save(flow.fmExample1(), folder.filePath("quiz.png")) && saved;
    return saved ? 0 : 1;
}
