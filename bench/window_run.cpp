// SPDX-License-Identifier: GPL-3.0-or-later
// window_run : the oscilloscope run in its window. Each iteration presses and
// releases the space bar on the timing check box, which reruns the ideal line
// with the same f1 (the other timing each time), and then lets the window
// paint what the run left changed, as the event loop does when the run has
// returned: the processor time from the key press to the restored controls.
#include "bench/window_run.h"

#include "engine/runs.h"
#include "engine/runsink.h"
#include "oscilloscope/LB02.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

constexpr double OverheadTarget = 2e-3;   // seconds beyond the engine's own time

std::unique_ptr<QApplication> application;
QtMessageHandler qtMessages = nullptr;

// The offscreen platform warns at every window it makes that it cannot pass
// on size hints: nothing the benchmark needs to print.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")) && qtMessages)
        qtMessages(type, context, message);
}

// Until nothing is left to do: posted events, the update requests among them,
// so that the window has painted.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void Press(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void WindowRun(benchmark::State& state)
{
    TfmExample2 window(nullptr);
    window.resize(1280, 1000);
    window.show();
    for (int i = 0; i < 100 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        Settle();
    auto* entry = window.findChild<QLineEdit*>(QStringLiteral("edInput02"));
    auto* line = window.findChild<QComboBox*>(QStringLiteral("bLiniy"));
    auto* timing = window.findChild<QCheckBox*>(QStringLiteral("cbox1"));
    if (!entry || !line || !timing) {
        state.SkipWithError("the oscilloscope window has no edInput02, bLiniy or cbox1");
        return;
    }
    entry->setText(QStringLiteral("1000"));
    line->setCurrentIndex(0);
    window.bLiniyChange();
    Settle();
    for (auto _ : state) {
        Press(timing, Qt::Key_Space);
        Settle();
    }
}

void EngineRun(benchmark::State& state)
{
    SilentSink sink;
    SyncOffset syncOffset = InPhaseOffset;
    for (auto _ : state) {
        RunOscilloscope("1000", IdealLine, syncOffset, sink, ",");
        syncOffset = syncOffset == InPhaseOffset ? OutOfPhaseOffset : InPhaseOffset;
    }
}

}  // namespace

void RegisterWindowRuns(int& argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessages = qInstallMessageHandler(QuietOffscreen);
    application = std::make_unique<QApplication>(argc, argv);
    benchmark::RegisterBenchmark("window/ideal/run", WindowRun)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("window/ideal/engine", EngineRun)->Unit(benchmark::kMillisecond);
}

void EndWindowRuns()
{
    application.reset();
}

bool PrintWindowOverhead(double runSeconds, double engineSeconds, bool measured)
{
    if (!measured) {
        std::printf("%-13s %-10s %13s %13s %10s   (target  <= %.0f ms) not run\n", "window", "ideal", "-", "-", "-",
                    OverheadTarget * 1e3);
        return true;
    }
    const double beyond = runSeconds - engineSeconds;
    const bool met = beyond <= OverheadTarget;
    std::printf("%-13s %-10s %10.3f ms %10.3f ms %7.2f ms   (target <= %.0f ms) %s\n", "window", "ideal",
                runSeconds * 1e3, engineSeconds * 1e3, beyond * 1e3, OverheadTarget * 1e3,
                met ? "met" : "NOT MET");
    return met;
}
