// SPDX-License-Identifier: GPL-3.0-or-later
// The checks after every step of the walk.
#include "walker.h"

#include "sandbox.h"

#include "engine/runs.h"
#include "help/LBAbout.h"
#include "help/LBHelp.h"
#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "oscilloscope/tracescreen.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/windowflow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>

#include <cstring>

namespace {
// Test points 1 .. 15 in order.
const char* const TestPointNames[TestPointCount] = {
    "rb1", "rb2", "rb4", "rb5", "rb6", "rb7", "rb9", "rb10",
    "rb11", "rb12", "rb13", "rb15", "rb16", "rb17", "rb19"};

// Where a test point's trace starts: one period of f1 into test point 13,
// one period of channel 2 into 14, and 399 into 15.
int FirstSample(int testPoint)
{
    switch (testPoint) {
    case 13: return chan1OutStart;
    case 14: return 320;
    case 15: return 399;
    default: return 0;
    }
}

// Row 0 and column 0 carry the outline in whatever pen the previous drawing
// left, so only the rest is compared.
bool SameInside(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    // Each row from row 1 skips its first 4-byte pixel and compares the rest. For example, a width
    // of 640 compares 639 × 4 = 2556 bytes per row. The 4 bytes per pixel presume a 32-bit format
    // such as RGB32.
    const qsizetype bytes = qsizetype(a.width() - 1) * 4;
    for (int y = 1; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y) + 4, b.constScanLine(y) + 4, size_t(bytes)) != 0)
            return false;
    }
    return true;
}
}  // namespace

void Walker::Expect(bool condition, const QString& what)
{
    // Only the first failed expectation is kept, so the report names the earliest break and later
    // checks in the step cannot overwrite it.
    if (!condition && failure_.isEmpty())
        failure_ = what;
}

void Walker::Check()
{
    // When queued events go unhandled, the later checks would judge a stalled program, so they are
    // skipped.
    if (!Answers()) {
        Expect(false, QStringLiteral("the program no longer answers: a posted event was not handled"));
        return;
    }
    CheckWindows();
    CheckBuffers();
    CheckMessages();
    CheckScreen();
    CheckLevelReading();
    CheckDisk();
}

bool Walker::Answers()
{
    bool answered = false;
    // The lambda runs only when the event loop takes the posted call from the queue. The loop gets
    // up to 100 rounds of processEvents to do it.
    QMetaObject::invokeMethod(qApp, [&answered] { answered = true; }, Qt::QueuedConnection);
    for (int i = 0; i < 100 && !answered; ++i)
        QCoreApplication::processEvents();
    return answered;
}

void Walker::CheckWindows()
{
    const bool oscilloscope = front_ == Front::Oscilloscope;
    // Each visibility is compared with what the walk recorded in front_, helpShown_ and
    // aboutShown_. A window the program opens or closes on its own therefore fails a check.
    Expect(!flow_->fmExample()->isVisible() && !flow_->fmExample1()->isVisible(),
           QStringLiteral("the introduction and the quiz stay hidden"));
    Expect(flow_->fmExample2() && flow_->fmExample2()->isVisible() == oscilloscope,
           QStringLiteral("the oscilloscope is visible exactly when it is in front"));
    // The level meter may not exist yet. With the oscilloscope in front, it must be either missing
    // or hidden.
    Expect(oscilloscope ? !(flow_->fmExample3() && flow_->fmExample3()->isVisible()) : flow_->fmExample3() && flow_->fmExample3()->isVisible(),
           QStringLiteral("the level meter is visible exactly when it is in front"));
    Expect((flow_->fmExample4() && flow_->fmExample4()->isVisible()) == helpShown_,
           QString::fromLatin1(helpShown_ ? "the help viewer shows" : "the help viewer is closed"));
    Expect((flow_->AboutBox() && flow_->AboutBox()->isVisible()) == aboutShown_,
           QString::fromLatin1(aboutShown_ ? "the About box shows" : "the About box is closed"));
    Expect(!QApplication::overrideCursor(), QStringLiteral("the wait cursor is gone after a run"));
    Expect(!QApplication::activePopupWidget(), QStringLiteral("no list is left dropped down"));
    Expect(Find<QProgressBar>(flow_->fmExample2(), "pBar")->isHidden(),
           QStringLiteral("the oscilloscope's progress bar is hidden between runs"));
    if (flow_->fmExample3())
        Expect(Find<QProgressBar>(flow_->fmExample3(), "PBar3")->isHidden(),
               QStringLiteral("the level meter's progress bar is hidden between runs"));
    const QString reset = Find<QPushButton>(flow_->fmExample2(), "bbClear")->text();
    // Two captions are accepted, differing only in two spaces or one before "f1".
    Expect(reset == QStringLiteral("Сменить частоту  f1") || reset == QStringLiteral("Сменить частоту f1"),
           QStringLiteral("the reset button's caption is \"%1\"").arg(reset));
}

void Walker::CheckBuffers()
{
    for (int n = 1; n <= EngineSnapshot::Buffers; ++n)
        Expect(EngineBuffer(n)[WindowSamples] == 0,
               QStringLiteral("sample 1600 of engine buffer %1 is 0").arg(n));
}

bool Walker::IsProgramText(const QString& message) const
{
    // Texts in whole must match a message exactly. Texts in starts accept any message beginning
    // with them, for messages that go on with a value or a reason.
    static const QStringList whole = {
        QStringLiteral("Для просмотра осциллограмм введите частоту сигнала для канала №1, а затем "
                       "выберите тип линии передачи!"),
        QStringLiteral("Частота сигнала выходит за пределы диапазона КТЧ "),
        QStringLiteral("Файл справки не найден"),
    };
    static const QStringList starts = {
        QStringLiteral("Некорректное значение частоты сигнала канала №1 : "),
        QStringLiteral("Не удалось прочитать файл справки LORVEN.dac:\n"),
        QStringLiteral("Файл справки LORVEN.dac слишком велик для просмотра"),
    };
    if (whole.contains(message))
        return true;
    for (const QString& s : starts) {
        if (message.startsWith(s))
            return true;
    }
    return false;
}

void Walker::CheckMessages()
{
    // Only messages added since the last check are judged, and the counter moves first so none is
    // judged twice. The comparison with expectedMessages_ is ordered, so a missing, extra or
    // reordered message fails.
    const QStringList shown = messages_.mid(messagesChecked_);
    messagesChecked_ = messages_.size();
    for (const QString& m : shown)
        Expect(IsProgramText(m), QStringLiteral("a message that is not the program's: \"%1\"").arg(m));
    Expect(shown == expectedMessages_,
           QStringLiteral("messages shown: [%1], expected: [%2]")
               .arg(shown.join(QStringLiteral(" | ")), expectedMessages_.join(QStringLiteral(" | "))));
}

// The screen shows the selected test point's buffer at the scales now set,
// or a bare graticule when no test point is selected.
void Walker::CheckScreen()
{
    if (front_ != Front::Oscilloscope)
        return;
    TfmExample2* w = flow_->fmExample2();
    int selected = 0;
    // Index i of TestPointNames is test point i + 1. The last checked button wins, and 0 means no
    // test point is selected.
    for (int i = 0; i < TestPointCount; ++i) {
        if (Find<QRadioButton>(w, TestPointNames[i])->isChecked())
            selected = i + 1;
    }
    // A fresh TraceScreen is drawn from the same buffer, first sample and slider values as the
    // program uses. The two images must then agree outside the outline row and column.
    TraceScreen expected;
    if (selected == 0) {
        expected.Setka();
    } else {
        // The baseline depends on the screen height, so the primary screen stands in when the
        // window has no screen.
        const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        expected.DrawTrace(*TestPointBuffer(selected), FirstSample(selected),
                           Find<QSlider>(w, "tbAmpl")->value(), Find<QSlider>(w, "tbTime")->value(),
                           TraceScreen::Baseline(screen->geometry().height()));
    }
    Expect(SameInside(w->Screen().Image(), expected.Image()),
           selected ? QStringLiteral("the screen shows test point %1 at the scales set").arg(selected)
                    : QStringLiteral("the screen shows a bare graticule"));
    // The label's pixmap is converted to RGB32 so its bytes line up with the reference image.
    // Otherwise the format test in SameInside would fail outright.
    const QImage shown = Find<QLabel>(w, "pb1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    Expect(SameInside(shown, expected.Image()), QStringLiteral("the window shows the screen's picture"));
}

void Walker::CheckLevelReading()
{
    if (!flow_->fmExample3())
        return;
    const QString shown = Find<QLineEdit>(flow_->fmExample3(), "edOutput")->text();
    // levelReading_ is the walk's own record of the text the last measurement should have left in
    // the field.
    Expect(shown == levelReading_,
           QStringLiteral("the level meter shows \"%1\", its last measurement gave \"%2\"")
               .arg(shown, levelReading_));
}

void Walker::CheckDisk()
{
    const QStringList now = sandbox_.Listing();
    // Equal listings, the usual case, skip working out the differences.
    if (now == disk_)
        return;
    QStringList added, removed;
    // A file whose size or time changed is listed both as new and as gone, because its entry text
    // differs.
    for (const QString& e : now)
        if (!disk_.contains(e))
            added << e;
    for (const QString& e : disk_)
        if (!now.contains(e))
            removed << e;
    Expect(false, QStringLiteral("the disk changed: new or changed [%1], gone [%2]")
                      .arg(added.join(QStringLiteral(", ")), removed.join(QStringLiteral(", "))));
}
