// SPDX-License-Identifier: GPL-3.0-or-later
// The walk's actions on the level meter window, each with what it must do.
#include "walker.h"

#include "userinput.h"

#include "engine/runs.h"
#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/windowflow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

TfmExample3* Walker::LevelMeter() const
{
    // May be null; CheckShownSettings tests for that, the actions here do not.
    return flow_->fmExample3();
}

void Walker::AddLevelMeterActions()
{
    // All six actions share this test, so none of them is offered while the walk has the
    // oscilloscope in front.
    const auto inFront = [this] { return front_ == Front::LevelMeter; };
    actions_.push_back({"click a signal switch", 10, inFront, [this] { ClickSwitch(); }});
    actions_.push_back({"click the timing box", 4, inFront, [this] { ClickLevelTiming(); }});
    actions_.push_back({"choose the line type", 7, inFront, [this] { ChooseLevelLine(); }});
    actions_.push_back({"measure", 7, inFront, [this] { Measure(); }});
    actions_.push_back({"back to the oscilloscope", 3, inFront, [this] { GoBack(); }});
    actions_.push_back({"type into the meter", 1, inFront, [this] { TypeIntoMeter(); }});
}

void Walker::ClickSwitch()
{
    static const char* const names[] = {"cb1", "cb2", "cb3"};
    // One of the three switches, each equally likely.
    const int i = Below(3);
    auto* box = Find<QCheckBox>(LevelMeter(), names[i]);
    const bool was = box->isChecked();
    // The returned text goes into the log as how the click was made.
    const QString how = Toggle(box, rng_);
    Log(QStringLiteral("switch %1 %2 (%3)").arg(names[i], box->isChecked() ? "on" : "off", how));
    Expect(box->isChecked() != was, QStringLiteral("a click turns switch %1 over").arg(names[i]));
}

void Walker::ClickLevelTiming()
{
    auto* timing = Find<QCheckBox>(LevelMeter(), "cbox3");
    // The action always reports true, so a measurement is expected and checked after every click
    // on the timing box.
    MeasureAndCheck([this, timing] {
        const bool was = timing->isChecked();
        const QString how = Toggle(timing, rng_);
        Log(QStringLiteral("click the timing box (%1), now %2")
                .arg(how, timing->isChecked() ? "in phase" : "out of phase"));
        Expect(timing->isChecked() != was, QStringLiteral("a click turns the timing box over"));
        return true;
    });
}

void Walker::ChooseLevelLine()
{
    auto* list = Find<QComboBox>(LevelMeter(), "bLiniy3");
    // Any item, the current one included; PickLine reports whether the list emitted activated
    // exactly once, and if not, MeasureAndCheck only checks that the buffers did not change.
    const int item = Below(list->count());
    MeasureAndCheck([this, list, item] { return PickLine(list, item); });
}

void Walker::Measure()
{
    // Returns true: a press of the start button is always expected to measure.
    MeasureAndCheck([this] {
        Log(QStringLiteral("\"Измерить\" (%1)").arg(Toggle(Find<QPushButton>(LevelMeter(), "bbStart3"), rng_)));
        return true;
    });
}

// The reading shown must be the table's for the settings the window shows,
// and the buffers those of a measurement from the buffers as they were; the
// two agree only if a reading does not depend on what ran before.
void Walker::MeasureAndCheck(const std::function<bool()>& userAction)
{
    TfmExample3* w = LevelMeter();
    // The state before the action, kept so that a reference measurement can start from the same
    // buffers.
    const auto before = std::make_unique<EngineSnapshot>(EngineSnapshot::Take());
    // When the action did not reach the measurement, the only check is that the engine's state is
    // untouched.
    if (!userAction()) {
        Expect(FirstDifference(*before, EngineSnapshot::Take()).isEmpty(),
               QStringLiteral("no measurement, yet the buffers changed"));
        return;
    }
    auto* timing = Find<QCheckBox>(w, "cbox3");
    const LevelSettings s = ShownSettings();
    Expect(timing->text() == (timing->isChecked() ? QStringLiteral("Синфазно") : QStringLiteral("Несинфазно")),
           QStringLiteral("the timing box's caption follows its state"));
    // With no line chosen there is no table reading to compare with, so the check stops here.
    if (s.lineType == NoLineChosen) {
        Expect(false, QStringLiteral("the level meter measured with no line type chosen"));
        return;
    }
    // Order matters: the program's result is saved, the earlier state put back for the reference
    // measurement, and the program's result restored last so that the walk carries on from what
    // the program left.
    const auto after = std::make_unique<EngineSnapshot>(EngineSnapshot::Take());
    before->Restore();
    SilentSink silent;
    // The reference measurement runs on the restored earlier buffers with the settings the window
    // shows.
    const LevelReading fresh = MeasureLevel(s, silent);
    const QString difference = FirstDifference(*after, EngineSnapshot::Take());
    after->Restore();
    // The table's text is formatted with the current locale's separator, the same text the meter's
    // display is compared against below.
    const std::string separator = QLocale().decimalPoint().toStdString();
    const QString expected = QString::fromStdString(LevelText(levels_.Reading(s), separator));
    const QString settings = QStringLiteral("switches %1%2%3, line %4, %5")
                                 .arg(s.channel1On).arg(s.channel2On).arg(s.channel3On)
                                 .arg(s.lineType).arg(s.syncOffset == InPhaseOffset ? "in phase" : "out of phase");
    Expect(difference.isEmpty(), QStringLiteral("the measurement's buffers differ from a measurement of %1: %2")
                                     .arg(settings, difference));
    // The fresh reading starts from this walk's buffers, the table's from zeroed ones; equal texts
    // show that the reading does not depend on what ran before.
    Expect(QString::fromStdString(LevelText(fresh, separator)) == expected,
           QStringLiteral("%1 reads \"%2\" after this walk but \"%3\" from zeroed buffers")
               .arg(settings, QString::fromStdString(LevelText(fresh, separator)), expected));
    const QString shown = Find<QLineEdit>(w, "edOutput")->text();
    Expect(shown == expected, QStringLiteral("the meter shows \"%1\" for %2; a measurement gives \"%3\"")
                                  .arg(shown, settings, expected));
    // Kept as the last reading the meter showed.
    levelReading_ = shown;
    Count(levels_.Reading(s).hasSignal ? "level readings" : "level measurements without signal");
}

LevelSettings Walker::ShownSettings() const
{
    TfmExample3* w = LevelMeter();
    LevelSettings s;
    s.channel1On = Find<QCheckBox>(w, "cb1")->isChecked();
    s.channel2On = Find<QCheckBox>(w, "cb2")->isChecked();
    s.channel3On = Find<QCheckBox>(w, "cb3")->isChecked();
    // LineTypeOfItem turns the list position into a line type; index 3 is the blank item
    // CheckShownSettings expects on each showing.
    s.lineType = LineTypeOfItem(Find<QComboBox>(w, "bLiniy3")->currentIndex());
    // A checked box means in phase, matching the caption "Синфазно" checked in MeasureAndCheck.
    s.syncOffset = Find<QCheckBox>(w, "cbox3")->isChecked() ? InPhaseOffset : OutOfPhaseOffset;
    return s;
}

void Walker::GoBack()
{
    Log(QStringLiteral("\"< Назад\" to the oscilloscope"));
    Click(Find<QPushButton>(LevelMeter(), "bbBack03"));
    // Set right after the click, so the next action is chosen with the oscilloscope's test.
    front_ = Front::Oscilloscope;
}

// Every showing of the level meter starts with the signals off and the blank line.
void Walker::CheckShownSettings()
{
    TfmExample3* w = LevelMeter();
    // A null window is reported as a failed check and the rest is skipped.
    if (!w) {
        Expect(false, QStringLiteral("\"Далее >\" opens the level meter"));
        return;
    }
    const bool off = !Find<QCheckBox>(w, "cb1")->isChecked() && !Find<QCheckBox>(w, "cb2")->isChecked()
                     && !Find<QCheckBox>(w, "cb3")->isChecked();
    // Item 3 is taken as the blank line, the same index ResetF1 checks on the oscilloscope's list.
    Expect(off && Find<QComboBox>(w, "bLiniy3")->currentIndex() == 3,
           QStringLiteral("the level meter shows itself with the signals off and the blank line"));
}

// The meter's display is read-only: typing changes nothing.
void Walker::TypeIntoMeter()
{
    auto* display = Find<QLineEdit>(LevelMeter(), "edOutput");
    Click(display);
    const F1Text typed = PickF1Text(rng_, decimalPoint_);
    // Only the first 40 characters are typed, so a long text stays short here.
    Log(QStringLiteral("type \"%1\" into the meter's display").arg(typed.text.left(40)));
    TypeText(display, typed.text.left(40));
    // Nothing is checked at once; the next MeasureAndCheck compares the display with the table,
    // where any typed text would show.
    QTest::keyClick(display, Qt::Key_Backspace);
}
