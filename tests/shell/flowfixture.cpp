// SPDX-License-Identifier: GPL-3.0-or-later
#include "flowfixture.h"

#include "shell/application.h"
#include "shell/windowflow.h"
#include "help/LBHelp.h"
#include "widgets/messagebox.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {
std::unique_ptr<WindowFlow> flow;
QStringList messages;
std::function<void()> messageProbe;
}  // namespace

void StartProgram()
{
    // Clears any earlier test's flow, messages and probe first, so state from one test does not
    // leak into the next.
    EndProgram();
    SetMessageHook([](const QString& text) {
        // The probe runs before the text is appended, so inside the probe Messages() does not yet
        // hold the current message.
        if (messageProbe)
            messageProbe();
        messages << text;
    });
    SetUpApplication();
    flow = std::make_unique<WindowFlow>();
    flow->Start();
}

void EndProgram()
{
    flow.reset();
    messages.clear();
    messageProbe = nullptr;
    SetMessageHook({});
}

WindowFlow& Flow()
{
    if (!flow)
        qFatal("the test started no program");
    return *flow;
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
    // The zero delay queues the action to run inside the event loop started below.
    QTimer::singleShot(0, action);
    // A broken chain leaves the loop running: leave it with a failure.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(1000);
    // This returns 0 only if the action's chain quits with code 0 within one second. Otherwise the
    // watchdog exits with 1.
    const int result = QCoreApplication::exec();
    watchdog.stop();
    return result == 0;
}

void SetOuterSize(QWidget* window, int outerWidth, int outerHeight)
{
    window->showNormal();
    // A frame of 820x630 around an 800x600 client gives 20x30, so an outer 1000x700 resizes the
    // client to 980x670.
    const QSize frameExtra = window->frameGeometry().size() - window->size();
    window->resize(outerWidth - frameExtra.width(), outerHeight - frameExtra.height());
}

bool WriteHelpFile(const QByteArray& content)
{
    QFile file(QString::fromLatin1(HelpFileName));
    // Truncate discards old content. The result is true only when every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}
