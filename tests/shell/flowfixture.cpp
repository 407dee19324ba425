#include "flowfixture.h"

#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/messagebox.h"

#include <QApplication>
#include <QTimer>

namespace {
QStringList messages;
std::function<void()> messageProbe;
}  // namespace

void StartProgram()
{
    messages.clear();
    messageProbe = nullptr;
    SetMessageHook([](const QString& text) {
        if (messageProbe)
            messageProbe();
        messages << text;
    });
    QGuiApplication::setQuitOnLastWindowClosed(false);
    fmExample = new TfmExample;
    fmExample->showMaximized();
}

void EndProgram()
{
    // The owner chain takes every other window with it.
    delete fmExample;
    fmExample = nullptr;
    fmExample1 = nullptr;
    fmExample2 = nullptr;
    fmExample3 = nullptr;
    SetMessageHook({});
}

const QStringList& Messages()
{
    return messages;
}

void OnMessage(std::function<void()> probe)
{
    messageProbe = std::move(probe);
}

bool EndsProgram(const std::function<void()>& action)
{
    QTimer::singleShot(0, action);
    // A broken chain leaves the loop running: leave it with a failure.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(1000);
    const int result = QCoreApplication::exec();
    watchdog.stop();
    return result == 0;
}

void SetOuterSize(QWidget* window, int outerWidth, int outerHeight)
{
    window->showNormal();
    const QSize frameExtra = window->frameGeometry().size() - window->size();
    window->resize(outerWidth - frameExtra.width(), outerHeight - frameExtra.height());
}
