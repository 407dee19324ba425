// SPDX-License-Identifier: GPL-3.0-or-later
// LB02 : the oscilloscope window's handlers, its layout rules and its
// reactions to the oscilloscope run. The controls are built in LB02controls.cpp.
#include "oscilloscope/LB02.h"

#include "engine/line.h"
#include "engine/receiver.h"
#include "engine/runs.h"
#include "engine/tracetext.h"
#include "widgets/diagram.h"
#include "widgets/entryhistory.h"
#include "widgets/messagebox.h"
#include "widgets/panel.h"
#include "widgets/place.h"
#include "widgets/placement.h"
#include "widgets/timingbox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>

#include <algorithm>

void TfmExample2::SetScreenHeightSource(std::function<int()> source)
{
    screenHeightSource_ = std::move(source);
}

int TfmExample2::DisplayHeight() const
{
    if (screenHeightSource_)
        return screenHeightSource_();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

// --- the screen ---

void TfmExample2::Setka()
{
    screen_.Setka();
    shownPoint = 0;
    shownText = ScreenDescription;
    ShowScreen();
    pb1->setAccessibleDescription(shownText);
}

void TfmExample2::DrawTrace(const Waveform& w, int start)
{
    screen_.DrawTrace(w, start, tbAmpl->value(), tbTime->value(),
                      TraceScreen::Baseline(DisplayHeight()));
    ShowScreen();
}

void TfmExample2::ShowScreen()
{
    // On a dense screen each pixel of the image becomes a block of whole
    // device pixels, with no smoothing between blocks: the trace stays black
    // and the graticule silver, with sharp edges (at a ratio of 1.5 a line is
    // 1 or 2 device pixels wide). At a ratio of 1 the image is shown as it is.
    QImage shown = screen_.Image();
    // The measuring cursor shows only while the screen has the focus.
    if (!shown.isNull() && pb1->hasFocus() && shownPoint > 0) {
        shown = shown.copy();
        DrawCursors(shown);
    }
    const qreal ratio = pb1->devicePixelRatioF();
    if (!shown.isNull() && ratio != 1) {
        shown = shown.scaled(shown.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        shown.setDevicePixelRatio(ratio);
    }
    pb1->setPixmap(QPixmap::fromImage(shown));
}

// --- handlers ---

void TfmExample2::bbStartClick()
{
    for (int i = 0; i < TestPointCount; ++i) {
        if (rb[i]->isChecked()) {
            shownPoint = 0;
            DrawTrace(buffers[i + 1], buffers.TraceStart(i + 1));
            shownPoint = i + 1;
            shownView = ShownView(shownPoint);
            // The cursors stay where they stood, on the screen of the new scale.
            cursorAt = std::min(cursorAt, ShownSamples(shownView.q) - 1);
            if (cursorReference >= ShownSamples(shownView.q))
                cursorReference = -1;
            ShowScreen();
            SayWhatTheScreenShows(i + 1);
            return;
        }
    }
}

// The chosen test point's button and the screen describe the trace in
// words, for a student who cannot see it.
TraceView TfmExample2::ShownView(int testPoint) const
{
    TraceView view;
    view.testPoint = testPoint;
    view.start = buffers.TraceStart(testPoint);
    view.p = tbAmpl->value();
    view.q = tbTime->value();
    view.lineType = LineTypeOfItem(bLiniy->currentIndex());
    view.syncOffset = cbox1->isChecked() ? InPhaseOffset : OutOfPhaseOffset;
    if (meterRun) {
        view.levelMeterRun = true;
        view.lineType = meterRun->lineType;
        view.syncOffset = meterRun->syncOffset;
        view.channelsOn = {meterRun->channel1On, meterRun->channel2On, meterRun->channel3On};
    }
    view.baseline = TraceScreen::Baseline(DisplayHeight());
    return view;
}

void TfmExample2::SayWhatTheScreenShows(int testPoint)
{
    const QString text = QString::fromStdString(
        DescribeTrace(buffers[testPoint], ShownView(testPoint), QLocale().decimalPoint().toStdString()));
    shownText = text;
    for (int i = 0; i < TestPointCount; ++i)
        rb[i]->setAccessibleDescription(i + 1 == testPoint ? text : testPointDescription[i]);
    pb1->setAccessibleDescription(text);
}

void TfmExample2::ShowsLevelMeterRun(const LevelSettings& settings)
{
    meterRun = settings;
}

void TfmExample2::RefreshPoint()
{
    // An exclusive group keeps one button checked; clearing all needs it lifted.
    testPoints->setExclusive(false);
    for (QRadioButton* b : rb)
        b->setChecked(false);
    testPoints->setExclusive(true);
    for (int i = 0; i < TestPointCount; ++i)
        rb[i]->setAccessibleDescription(testPointDescription[i]);
}

// The arrow keys go among the test points by their numbers, whatever their
// places on the diagram: Down and Right to the next, Up and Left to the one
// before, Home to 1 and End to 15. As between radio buttons, the button
// reached is chosen when the one left was.
bool TfmExample2::TestPointKey(int from, QKeyEvent* key)
{
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    int to = from;
    switch (key->key()) {
    case Qt::Key_Down: case Qt::Key_Right: to = std::min(from + 1, TestPointCount - 1); break;
    case Qt::Key_Up: case Qt::Key_Left: to = std::max(from - 1, 0); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = TestPointCount - 1; break;
    default: return false;
    }
    if (to != from) {
        if (rb[from]->isChecked())
            rb[to]->click();
        rb[to]->setFocus(to > from ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return true;
}

void TfmExample2::edInput02Change()
{
    bLiniy->setEnabled(true);
}

void TfmExample2::bbClearClick()
{
    Setka();
    ResetEntry(edInput02);   // its change handler enables bLiniy for the moment
    edInput02->setEnabled(true);
    bLiniy->setCurrentIndex(BlankLine);
    bLiniy->setEnabled(false);
    RefreshPoint();
    ClearTestPoints();
    meterRun.reset();
    edInput02->setFocus();
}

void TfmExample2::bLiniyChange()
{
    CaptionTiming(cbox1);
    const SyncOffset syncOffset = InPhase(cbox1) ? InPhaseOffset : OutOfPhaseOffset;
    RunOscilloscope(edInput02->text().toStdString(), LineTypeOfItem(bLiniy->currentIndex()), syncOffset, *this,
                    QLocale().decimalPoint().toStdString(), fastKernels, buffers);
}

void TfmExample2::bbRun02Click()
{
    emit nextRequested();
}

void TfmExample2::mnuCloseClick()
{
    emit exitRequested();
}

void TfmExample2::menHelp1Click()
{
    emit helpRequested();
}

void TfmExample2::menHelp2Click()
{
    emit aboutRequested();
}

// --- the run's reports ---

void TfmExample2::Rejected(const std::string& message)
{
    ShowMessage(QString::fromStdString(message), this);
    ResetEntry(edInput02);   // enables bLiniy through edInput02Change ...
    bLiniy->setEnabled(false);   // ... so the list is disabled after it
    edInput02->setFocus();
}

void TfmExample2::Started()
{
    meterRun.reset();
    RefreshPoint();
    Setka();
    bbClear->setText(QStringLiteral("Подождите..."));
    edInput02->setEnabled(false);
    // Typing left the cursor after f1's last character, scrolled into the
    // narrow entry; locked, the entry shows f1 from its first character.
    edInput02->setCursorPosition(0);
    // The run handles no window messages until it ends: the bar's repaint
    // paints, once, every control changed here, the caption's button among
    // them, not the rest of the window.
    progress.Started(this);
}

void TfmExample2::Progress(int position)
{
    progress.Progress(position);
}

void TfmExample2::Finished()
{
    progress.Finished();
    bbClear->setText(QStringLiteral("Сменить частоту f1"));
}

// --- window events and layout ---

void TfmExample2::showEvent(QShowEvent* event)
{
    MenuWindow::showEvent(event);
    // Restoring from the task bar is no new showing of the window.
    if (!event->spontaneous())
        FormShow();
}

void TfmExample2::resizeEvent(QResizeEvent* event)
{
    MenuWindow::resizeEvent(event);
    FormResize();
}

bool TfmExample2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        for (int i = 0; i < TestPointCount; ++i)
            if (watched == rb[i])
                return TestPointKey(i, static_cast<QKeyEvent*>(event));
    if (watched == pb1) {
        if (event->type() == QEvent::KeyPress)
            return CursorKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            ShowScreen();
            // Left, the screen says its trace again, not the cursor's place.
            if (event->type() == QEvent::FocusOut)
                pb1->setAccessibleDescription(shownText);
        }
    }
    // The screen area gets its final size after the window's own resize
    // (before the first showing, only when shown): the scale boxes follow it.
    if (watched == Panel3 && event->type() == QEvent::Resize)
        PlaceScaleBoxes();
    return MenuWindow::eventFilter(watched, event);
}

void TfmExample2::keyPressEvent(QKeyEvent* event)
{
    // Reaches the window only when the focused control ignored the key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && bbRun02->isEnabled()) {
        bbRun02->click();
        return;
    }
    MenuWindow::keyPressEvent(event);
}

void TfmExample2::FormShow()
{
    PlaceBars();
    Setka();
}

void TfmExample2::FormResize()
{
    PlaceBars();
    PlaceScaleBoxes();
}

// The buttons keep to the right edge and the diagram is centred, on the
// window's outer width W.
void TfmExample2::PlaceBars()
{
    const int W = SeenOuterSize(this).width();
    bbClose02->move(W - 100, bbClose02->y());
    bbRun02->move(W - 200, bbRun02->y());
    bbClear->move(W - 375, bbClear->y());
    Panel7->move(DiagramLeft(W), Panel7->y());
}

// The scale boxes: centred in the upper and the lower half of the screen
// area, and in the strip right of the screen panel.
void TfmExample2::PlaceScaleBoxes()
{
    const int PW = Panel3->width();
    const int PH = Panel3->height();
    const int left = TruncatedPixels((PW - ScreenPanelRight - ScaleBoxWidth) * 0.5L) + ScreenPanelRight;
    GroupBox1->move(left, TruncatedPixels((PH * 0.5L - ScaleBoxSize) * 0.5L));
    GroupBox2->move(left, TruncatedPixels((PH * 1.5L - ScaleBoxSize) * 0.5L));
}
