// Writes pictures of the introduction window and the quiz window, as a
// student first sees them, at 1280 × 900 into the folder given as argument.
#include "shell/LB00.h"
#include "shell/LB01.h"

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
    QApplication::setWindowIcon(QIcon(":/assets/icon.svg"));
    const QDir folder(argc > 1 ? argv[1] : ".");

    fmExample = new TfmExample;
    fmExample->showMaximized();
    bool saved = Save(fmExample, folder.filePath("intro.png"));
    fmExample->bbRunClick();
    saved = Save(fmExample1, folder.filePath("quiz.png")) && saved;
    delete fmExample;
    return saved ? 0 : 1;
}
