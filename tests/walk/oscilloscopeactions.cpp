// SPDX-License-Identifier: GPL-3.0-or-later
// The walk's actions on the oscilloscope window, each with what it must do.
#include "walker.h"

#include "userinput.h"

#include "engine/runs.h"
#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/windowflow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

// Test point p, counted from 1, is the radio button TestPointNames[p - 1]; the widget names skip
// some numbers.
const char* const TestPointNames[TestPointCount] = {
    "rb1", "rb2", "rb4", "rb5", "rb6", "rb7", "rb9", "rb10",
    "rb11", "rb12", "rb13", "rb15", "rb16", "rb17", "rb19"};

// The reference run's reports: whether it refused f1, with which text, and
// whether it computed.
class RecordingSink : public RunSink {
public:
    // A later refusal overwrites an earlier one; only the last message is kept.
    void Rejected(const std::string& message) override { refusal = QString::fromStdString(message); }
    void Started() override { started = true; }
    // Progress and Finished are ignored: the check needs only the refusal and whether the run
    // began.
    void Progress(int) override {}
    void Finished() override {}
    QString refusal;
    bool started = false;
};

std::string DecimalSeparator()
{
    // Handed to the reference run as its decimal separator.
    return QLocale().decimalPoint().toStdString();
}

QString Shown(const QString& text)
{
    // Example: a 5000-character text logs as its first 40 characters followed by "… (5000
    // characters)"; texts of 40 or fewer pass unchanged.
    return text.size() > 40 ? text.left(40) + QStringLiteral("… (%1 characters)").arg(text.size())
                            : text;
}

}  // namespace

TfmExample2* Walker::Oscilloscope() const
{
    return flow_->fmExample2();
}

void Walker::AddOscilloscopeActions()
{
    const auto inFront = [this] { return front_ == Front::Oscilloscope; };
    // A closed control is tried now and then, not as often as an open one.
    const auto open = [this, inFront](const char* name) {
        // Below(4) runs only when the window is in front and the control disabled, since && and ||
        // stop early; the generator's draws therefore depend on these states, and a replay of a
        // seed sees the same draws only if the states match.
        return [this, inFront, name] {
            return inFront() && (Find<QWidget>(Oscilloscope(), name)->isEnabled() || Below(4) == 0);
        };
    };
    // The f1 entry and the line list use open, so a disabled one is still tried about one time in
    // four; the other actions are offered whenever the oscilloscope is in front.
    actions_.push_back({"type f1", 14, open("edInput02"), [this] { TypeF1(); }});
    actions_.push_back({"erase in f1", 3, open("edInput02"), [this] { EraseF1(); }});
    actions_.push_back({"choose the line type", 12, open("bLiniy"), [this] { ChooseLine(); }});
    actions_.push_back({"click the timing box", 6, inFront, [this] { ClickTiming(); }});
    actions_.push_back({"click a test point", 10, inFront, [this] { ClickTestPoint(); }});
    actions_.push_back({"move a scale", 7, inFront, [this] { MoveScale(); }});
    actions_.push_back({"reset f1", 6, inFront, [this] { ResetF1(); }});
    actions_.push_back({"go to the level meter", 3, inFront, [this] { GoToLevelMeter(false); }});
}

void Walker::TypeF1()
{
    auto* entry = Find<QLineEdit>(Oscilloscope(), "edInput02");
    // A disabled entry gets only the click; nothing is typed and entryKind_ keeps its value.
    if (!entry->isEnabled()) {
        Click(entry);
        Log(QStringLiteral("click on the disabled f1 entry"));
        return;
    }
    Click(entry);
    // Mostly the user selects what is there and types over it.
    const bool over = entry->text().isEmpty() || Below(10) < 7;
    if (over)
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    F1Text typed = PickF1Text(rng_, decimalPoint_);
    // Now and then a very long text comes from the clipboard; the entry keeps
    // what fits its maximum length.
    const bool paste = Below(40) == 0;
    if (paste)
        typed = WithLeadingZeros(typed, 5000 + Below(40000));
    const bool enter = Below(10) == 0;
    Log(QStringLiteral("%1 f1 \"%2\" (%3)%4%5").arg(paste ? "paste" : "type", Shown(typed.text),
                                                   F1KindName(typed.kind),
                                                   over ? " over the entry" : " into the entry",
                                                   enter ? ", then Enter" : ""));
    // Pasting goes through the system clipboard and Ctrl+V, so the clipboard's content is
    // replaced.
    if (paste) {
        QGuiApplication::clipboard()->setText(typed.text);
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    } else {
        TypeText(entry, typed.text);
    }
    // The kind is known only when the text was typed over the whole entry and not cut: typed into
    // existing text, or cut at maxLength, the entry holds something whose kind is Unknown.
    const QString kept = typed.text.left(entry->maxLength());
    entryKind_ = over && kept == typed.text ? typed.kind : F1Kind::Unknown;
    // Only a known kind typed over the entry is compared exactly; garbage is not compared.
    if (over && typed.kind != F1Kind::Unknown) {
        Expect(entry->text() == kept,
               QStringLiteral("the entry holds what was typed, not \"%1\"").arg(Shown(entry->text())));
        Expect(Find<QComboBox>(Oscilloscope(), "bLiniy")->isEnabled(),
               QStringLiteral("typing f1 enables the line list"));
    }
    if (enter) {
        // The entry leaves Enter to the window, which presses "Далее >".
        QTest::keyClick(entry, Qt::Key_Return);
        // byEnter is true: Enter has already pressed the button, so GoToLevelMeter must not click
        // it a second time.
        GoToLevelMeter(true);
    }
}

void Walker::EraseF1()
{
    auto* entry = Find<QLineEdit>(Oscilloscope(), "edInput02");
    Click(entry);
    // One to six presses of one key.
    const int presses = 1 + Below(6);
    const bool backspace = Below(2) == 0;
    Log(QStringLiteral("%1 × %2 in the f1 entry%3")
            .arg(backspace ? "Backspace" : "Delete").arg(presses)
            .arg(entry->isEnabled() ? "" : " (disabled)"));
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(entry, backspace ? Qt::Key_Backspace : Qt::Key_Delete);
    // Edited text no longer has a known kind; a disabled entry ignores the keys, so its entryKind_
    // stays.
    if (entry->isEnabled())
        entryKind_ = F1Kind::Unknown;
}

void Walker::ChooseLine()
{
    auto* list = Find<QComboBox>(Oscilloscope(), "bLiniy");
    // As in TypeF1, a disabled list only gets the click, and no run is checked.
    if (!list->isEnabled()) {
        Click(list);
        Log(QStringLiteral("click on the disabled line list"));
        return;
    }
    const int item = Below(list->count());
    RunAndCheck([this, list, item] { return PickLine(list, item); });
}

bool Walker::PickLine(QComboBox* list, int item)
{
    int activations = 0;
    // The counter lambda holds a reference to the local count, so the connection is ended before
    // the function returns.
    const auto counter = QObject::connect(list, &QComboBox::activated, [&activations] { ++activations; });
    Log(QStringLiteral("line type %1: %2").arg(item).arg(ChooseFromList(list, item, rng_)));
    QObject::disconnect(counter);
    Expect(list->currentIndex() == item, QStringLiteral("the line list shows the item chosen"));
    // Exactly one activation counts as reaching the run's handler; any other count makes the
    // caller check instead that nothing ran.
    return activations == 1;
}

void Walker::ClickTiming()
{
    auto* timing = Find<QCheckBox>(Oscilloscope(), "cbox1");
    // Reports true whatever happened, so every click on the timing box is checked as a run.
    RunAndCheck([this, timing] {
        const bool was = timing->isChecked();
        const QString how = Toggle(timing, rng_);
        Log(QStringLiteral("click the timing box (%1), now %2")
                .arg(how, timing->isChecked() ? "in phase" : "out of phase"));
        Expect(timing->isChecked() != was, QStringLiteral("a click turns the timing box over"));
        return true;
    });
}

// userAction returns whether the run's handler was reached; the run is then
// compared with a reference run of the settings the window shows, from the
// buffers as they were before it.
void Walker::RunAndCheck(const std::function<bool()>& userAction)
{
    TfmExample2* w = Oscilloscope();
    auto* entry = Find<QLineEdit>(w, "edInput02");
    auto* list = Find<QComboBox>(w, "bLiniy");
    auto* timing = Find<QCheckBox>(w, "cbox1");
    // Read before the action: a refused f1 empties the entry, and the reference run must get the
    // text as it was typed.
    const QString text = entry->text();
    const auto before = std::make_unique<EngineSnapshot>(EngineSnapshot::Take());
    // A choice that reached no handler must leave the engine's state as it was.
    if (!userAction()) {
        Expect(FirstDifference(*before, EngineSnapshot::Take()).isEmpty(),
               QStringLiteral("no run, yet the buffers changed"));
        return;
    }
    const bool inPhase = timing->isChecked();
    Expect(timing->text() == (inPhase ? QStringLiteral("Синфазно") : QStringLiteral("Несинфазно")),
           QStringLiteral("the timing box's caption follows its state"));
    // Same order as MeasureAndCheck: the program's result is saved, the earlier buffers come back
    // for the reference run, and the program's result is put back last.
    const auto after = std::make_unique<EngineSnapshot>(EngineSnapshot::Take());
    before->Restore();
    RecordingSink reference;
    // The reference run gets the window's line and timing as read after the action, with f1 as
    // read before it.
    RunOscilloscope(text.toStdString(), LineTypeOfItem(list->currentIndex()),
                    inPhase ? InPhaseOffset : OutOfPhaseOffset, reference, DecimalSeparator());
    const QString difference = FirstDifference(*after, EngineSnapshot::Take());
    after->Restore();
    Expect(difference.isEmpty(), QStringLiteral("the run's buffers differ from a run of f1 \"%1\", line %2, %3: %4")
                                     .arg(Shown(text)).arg(list->currentIndex())
                                     .arg(inPhase ? "in phase" : "out of phase", difference));
    // The reference run's outcome, not the window's, decides which case the window is then checked
    // against.
    CheckRunOutcome(reference.refusal, reference.started, text);
}

void Walker::CheckRunOutcome(const QString& refusal, bool computed, const QString& text)
{
    TfmExample2* w = Oscilloscope();
    auto* entry = Find<QLineEdit>(w, "edInput02");
    auto* list = Find<QComboBox>(w, "bLiniy");
    if (!refusal.isEmpty()) {
        // Only this refusal is then expected as a message.
        expectedMessages_ = {refusal};
        Expect(entry->text().isEmpty() && entry->isEnabled() && !list->isEnabled(),
               QStringLiteral("a refused f1 empties the entry, leaves it open and closes the line list"));
        // Each known kind must agree with the reference: accepted text must not be refused, a
        // non-number's refusal must begin with BadFrequencyMessage, and an out-of-range one must
        // be exactly FrequencyRangeMessage.
        Expect(entryKind_ != F1Kind::Accepted, QStringLiteral("f1 \"%1\" was refused").arg(Shown(text)));
        Expect(entryKind_ != F1Kind::NotANumber || refusal.startsWith(QString::fromUtf8(BadFrequencyMessage)),
               QStringLiteral("f1 \"%1\" is refused as not a number").arg(Shown(text)));
        Expect(entryKind_ != F1Kind::OutOfRange || refusal == QString::fromUtf8(FrequencyRangeMessage),
               QStringLiteral("f1 \"%1\" is refused as out of range").arg(Shown(text)));
        // After a refusal the entry is empty, so the typed kind no longer describes it.
        entryKind_ = F1Kind::Unknown;
        Count(refusal == QString::fromUtf8(FrequencyRangeMessage) ? "f1 refused as out of range"
                                                                  : "f1 refused as not a number");
        return;
    }
    if (!computed) {
        Count("runs with an empty entry");
        // With no refusal and no start, the only allowed cause is an empty f1 text.
        Expect(text.isEmpty(), QStringLiteral("only an empty entry runs nothing"));
        return;
    }
    Count("oscilloscope runs");
    // Unknown may run, since garbage or edited text can still be a valid frequency.
    Expect(entryKind_ == F1Kind::Accepted || entryKind_ == F1Kind::Unknown,
           QStringLiteral("f1 \"%1\" (%2) ran").arg(Shown(text), F1KindName(entryKind_)));
    Expect(!entry->isEnabled(), QStringLiteral("after a run the f1 entry stays closed until the reset"));
    Expect(Find<QPushButton>(w, "bbClear")->text() == QStringLiteral("Сменить частоту f1"),
           QStringLiteral("after a run the reset button reads \"Сменить частоту f1\""));
}

void Walker::ClickTestPoint()
{
    // Any of the TestPointCount points, counted from 1.
    const int point = 1 + Below(TestPointCount);
    auto* button = Find<QRadioButton>(Oscilloscope(), TestPointNames[point - 1]);
    Log(QStringLiteral("click test point %1").arg(point));
    Click(button);
    Expect(button->isChecked(), QStringLiteral("test point %1 is selected after its click").arg(point));
}

void Walker::MoveScale()
{
    const bool amplitude = Below(2) == 0;
    auto* bar = Find<QSlider>(Oscilloscope(), amplitude ? "tbAmpl" : "tbTime");
    const int was = bar->value();
    static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    // One time in four a click at a random point inside the slider, otherwise one of the eight
    // keys.
    if (Below(4) == 0) {
        // A click on the track steps toward the click; one on the thumb moves nothing.
        const QPoint at(Below(bar->width()), Below(bar->height()));
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        Log(QStringLiteral("click the %1 scale at (%2, %3): %4 → %5")
                .arg(amplitude ? "amplitude" : "time").arg(at.x()).arg(at.y()).arg(was).arg(bar->value()));
    } else {
        const Qt::Key key = keys[Below(int(std::size(keys)))];
        QTest::keyClick(bar, key);
        Log(QStringLiteral("key %1 on the %2 scale: %3 → %4")
                .arg(QKeySequence(key).toString(), amplitude ? "amplitude" : "time").arg(was).arg(bar->value()));
    }
    // Only the value's staying within the slider's range is checked, not the size of the step.
    Expect(bar->value() >= bar->minimum() && bar->value() <= bar->maximum()
               && std::abs(bar->value() - was) <= bar->maximum() - bar->minimum(),
           QStringLiteral("the scale stays on its positions"));
}

void Walker::ResetF1()
{
    TfmExample2* w = Oscilloscope();
    const auto before = std::make_unique<EngineSnapshot>(EngineSnapshot::Take());
    Log(QStringLiteral("reset: \"%1\"").arg(Find<QPushButton>(w, "bbClear")->text()));
    Click(Find<QPushButton>(w, "bbClear"));
    auto* entry = Find<QLineEdit>(w, "edInput02");
    auto* list = Find<QComboBox>(w, "bLiniy");
    Expect(entry->text().isEmpty() && entry->isEnabled(), QStringLiteral("the reset empties and opens the f1 entry"));
    Expect(!list->isEnabled() && list->currentIndex() == 3,
           QStringLiteral("the reset closes the line list on its blank item"));
    const EngineSnapshot after = EngineSnapshot::Take();
    // Expected: the state before the reset with the first TestPointCount buffers zeroed;
    // powerScratch and chan1OutStart stay as they were.
    EngineSnapshot expected = *before;
    for (int n = 0; n < TestPointCount; ++n)
        expected.buffers[n].fill(0);
    const QString difference = FirstDifference(after, expected);
    Expect(difference.isEmpty(),
           QStringLiteral("the reset zeroes the test points and keeps the rest: %1").arg(difference));
    // After the reset the entry is empty, so the last typed kind no longer holds.
    entryKind_ = F1Kind::Unknown;
}

void Walker::GoToLevelMeter(bool byEnter)
{
    // Only a direct action clicks "Далее >"; after Enter the button has already been pressed.
    if (!byEnter) {
        Log(QStringLiteral("\"Далее >\" to the level meter"));
        Click(Find<QPushButton>(Oscilloscope(), "bbRun02"));
    }
    // The first showing has no earlier reading, so levelReading_ is emptied then; later showings
    // keep it.
    const bool first = !levelMeterSeen_;
    levelMeterSeen_ = true;
    // Set whatever CheckShownSettings then finds, so the level meter's actions come next.
    front_ = Front::LevelMeter;
    if (first)
        levelReading_.clear();
    CheckShownSettings();
}
