// SPDX-License-Identifier: GPL-3.0-or-later
#include "walker.h"

#include "crashnote.h"
#include "sandbox.h"
#include "userinput.h"

#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/windowflow.h"
#include "widgets/messagebox.h"
#include "widgets/radiogroup.h"
#include "tests/control.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int LogLength = 12;
}  // namespace

Walker::Walker(std::uint64_t seed, int steps, Sandbox& sandbox)
    : seed_(seed), steps_(steps), sandbox_(sandbox), rng_(seed)
{
    // Taken once, as the first character of the locale's decimal point.
    decimalPoint_ = QLocale().decimalPoint().at(0);
    // Any nonzero integer turns tracing on; an unset or non-numeric variable reads as 0.
    trace_ = qEnvironmentVariableIntValue("LORVEN_WALK_TRACE") != 0;
    // Every message the program shows is appended to messages_ in order; the destructor clears
    // this hook because it captures this.
    SetMessageHook([this](const QString& text) { messages_ << text; });
}

Walker::~Walker()
{
    // The flow takes every window with it.
    flow_.reset();
    // Cleared only after the flow is gone, so messages from windows closing with it still reach a
    // live walker.
    SetMessageHook({});
}

int Walker::Below(int n)
{
    // n must be positive: Below(3) gives 0, 1 or 2, and 0 would divide by zero.
    return int(rng_() % std::uint64_t(n));
}

void Walker::Log(const QString& detail)
{
    // The step is 0 during start-up, as in "step 0: start: introduction window".
    const QString line = QStringLiteral("step %1: %2").arg(step_).arg(detail);
    if (trace_) {
        // Straight to the output: the test library caps its own messages.
        std::fprintf(stdout, "%s\n", qPrintable(line));
        std::fflush(stdout);
    }
    log_ << line;
    // Only the last LogLength lines are kept: the 13th line drops the oldest.
    if (log_.size() > LogLength)
        log_.removeFirst();
}

void Walker::NoteStep()
{
    // Rebuilt before every step, so a crash names the current step and action along with the
    // environment settings that replay it.
    const QByteArray note = QStringLiteral("walk seed %1, %2 steps, at step %3 (%4); replay: "
                                           "LORVEN_WALK_SEED=%1 LORVEN_WALK_STEPS=%2 LORVEN_WALK_TRACE=1")
                                .arg(seed_).arg(steps_).arg(step_).arg(QString::fromLatin1(action_))
                                .toUtf8();
    SetCrashNote(note.constData());
}

QString Walker::Report(int step, const QString& what) const
{
    // After %1 to %3, the three-argument arg fills %4, %5 and %6 in number order, so the action's
    // name lands at %6 although it is written before %4.
    return QStringLiteral("walk seed %1, %2 steps: failed at step %3 (%6): %4\n"
                          "replay: LORVEN_WALK_SEED=%1 LORVEN_WALK_STEPS=%2 LORVEN_WALK_TRACE=1\n"
                          "last steps:\n  %5")
        .arg(seed_).arg(steps_).arg(step).arg(what, log_.join(QStringLiteral("\n  ")),
                                              QString::fromLatin1(action_));
}

void Walker::StartProgram()
{
    // As the program's entry does: the introduction window, maximized.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    flow_ = std::make_unique<WindowFlow>();
    flow_->Start();
    Log(QStringLiteral("start: introduction window"));
    Expect(flow_->fmExample()->isVisible(), QStringLiteral("the introduction window shows"));
    Click(Control<QPushButton>(flow_->fmExample(), "bbRun"));
    Log(QStringLiteral("\" Далее >\" to the quiz"));
    Expect(flow_->fmExample1() && flow_->fmExample1()->isVisible() && !flow_->fmExample()->isVisible(),
           QStringLiteral("the quiz replaces the introduction"));
    // Any failed expectation so far stops start-up before the quiz.
    if (!failure_.isEmpty())
        return;
    PassTheQuiz();
    Expect(flow_->fmExample2() && flow_->fmExample2()->isVisible() && !flow_->fmExample1()->isVisible(),
           QStringLiteral("the oscilloscope replaces the quiz"));
    // Check, run after start-up, expects exactly this one message.
    expectedMessages_ = {QStringLiteral("Для просмотра осциллограмм введите частоту сигнала для "
                                        "канала №1, а затем выберите тип линии передачи!")};
    front_ = Front::Oscilloscope;
}

// Even seeds take the hidden way (a double click on the invisible panel),
// odd seeds answer every question rightly and press "Готово".
void Walker::PassTheQuiz()
{
    // The seed's parity alone chooses the path, so a replay takes the same path.
    if (seed_ % 2 == 0) {
        QTest::mouseDClick(Control<QWidget>(flow_->fmExample1(), "PAROL"), Qt::LeftButton);
        Log(QStringLiteral("double click on the quiz's hidden panel"));
        return;
    }
    // Fixed item indices; list items 0 and 2 are checked directly rather than clicked.
    Click(Control<RadioGroup>(flow_->fmExample1(), "otv1")->Item(2));
    Control<QListWidget>(flow_->fmExample1(), "Otv2")->item(0)->setCheckState(Qt::Checked);
    Control<QListWidget>(flow_->fmExample1(), "Otv2")->item(2)->setCheckState(Qt::Checked);
    Click(Control<RadioGroup>(flow_->fmExample1(), "otv3")->Item(0));
    Click(Control<RadioGroup>(flow_->fmExample1(), "otv4")->Item(3));
    Click(Control<RadioGroup>(flow_->fmExample1(), "otv5")->Item(1));
    Click(Control<QPushButton>(flow_->fmExample1(), "Button1"));
    Log(QStringLiteral("quiz answered rightly, \"Готово\""));
}

void Walker::BuildActions()
{
    AddOscilloscopeActions();
    AddLevelMeterActions();
    AddSideWindowActions();
}

const Walker::Action& Walker::PickAction()
{
    // Weighted choice among the actions whose possible() holds: with open weights 3 and 1, the
    // total is 4, rolls 0 to 2 pick the first and 3 picks the second. It needs at least one open
    // action of positive weight.
    int total = 0;
    std::vector<const Action*> open;
    for (const Action& a : actions_) {
        if (a.possible()) {
            open.push_back(&a);
            total += a.weight;
        }
    }
    int roll = Below(total);
    for (const Action* a : open) {
        if (roll < a->weight)
            return *a;
        roll -= a->weight;
    }
    // Reached only if the roll outlasts every weight.
    return *open.back();
}

QString Walker::Run()
{
    levels_.Build();
    StartProgram();
    if (failure_.isEmpty()) {
        // The sandbox listing right after start-up is kept in disk_.
        disk_ = sandbox_.Listing();
        // Start-up's own writing, if any, is shown rather than hidden.
        const QStringList files = disk_.filter(QRegularExpression(QStringLiteral(" bytes, ")));
        if (!files.isEmpty())
            qInfo("written at start-up: %s", qPrintable(files.join(QStringLiteral("; "))));
        Check();
    }
    if (!failure_.isEmpty())
        return Report(0, failure_);
    BuildActions();
    // After the loop, step_ is steps_ + 1, which the closing report names.
    for (step_ = 1; step_ <= steps_; ++step_) {
        const Action& action = PickAction();
        action_ = action.name;
        NoteStep();
        // Cleared before each action, so only messages that this action announces are expected.
        expectedMessages_.clear();
        action.take();
        Check();
        if (!failure_.isEmpty())
            return Report(step_, failure_);
    }
    action_ = "close the window in front";
    NoteStep();
    if (!CloseEndsProgram())
        return Report(step_, QStringLiteral("closing the window in front did not end the program"));
    // The disk is checked only once the program's event loop has ended.
    CheckDisk();
    return failure_.isEmpty() ? QString() : Report(step_, failure_);
}

// The close chain ends the program by leaving its event loop with 0; a
// broken chain leaves the loop running, and the watchdog leaves it with 1.
// The window in front is closed by its exit button, by "Файл" → "Выход",
// or by its frame.
bool Walker::CloseEndsProgram()
{
    const bool oscilloscope = front_ == Front::Oscilloscope;
    QWidget* front = oscilloscope ? static_cast<QWidget*>(flow_->fmExample2()) : static_cast<QWidget*>(flow_->fmExample3());
    std::function<void()> close;
    // This draws from the same generator as the walk, so the way of closing replays too.
    switch (Below(3)) {
    case 0: {
        auto* exit = Find<QAbstractButton>(front, oscilloscope ? "bbClose02" : "bbClose03");
        Log(QStringLiteral("the last step: \"%1\"").arg(exit->text()));
        close = [exit] { Click(exit); };
        break;
    }
    case 1: {
        auto* exit = Find<QAction>(front, "mnuClose");
        Log(QStringLiteral("the last step: \"Файл\" → \"Выход\""));
        close = [exit] { exit->trigger(); };
        break;
    }
    default:
        Log(QStringLiteral("the last step: the window's frame closes it"));
        close = [front] { front->close(); };
        break;
    }
    // The close is queued for the event loop entered below; if it ran now, the exit it causes
    // would come before exec.
    QTimer::singleShot(0, front, close);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // If the close chain leaves the loop running, it is left with 1 after five seconds.
    watchdog.start(5000);
    // This returns the code that was passed to exit: 0 from the close chain, 1 from the watchdog.
    const int result = QCoreApplication::exec();
    watchdog.stop();
    // "Выход" from the menu closes only the introduction window; the program
    // ends all the same, and its entry then destroys the windows still shown.
    return result == 0;
}

QString Walker::Summary() const
{
    QStringList parts;
    // std::map yields the names in sorted order, so the result reads like "2 measurements, 5
    // runs".
    for (const auto& [what, count] : counts_)
        parts << QStringLiteral("%1 %2").arg(count).arg(what);
    return parts.join(QStringLiteral(", "));
}
