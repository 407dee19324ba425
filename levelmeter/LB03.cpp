// SPDX-License-Identifier: GPL-3.0-or-later
// LB03 : the level meter window's handlers, its layout on the outer width,
// the measurement, and its part in the window flow. The controls are built in
// LB03controls.cpp.
#include "levelmeter/LB03.h"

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

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

void TfmExample3::FormShow()
{
    const int w = SeenOuterSize(this).width();
    Panel5->move(TruncatedPixels((w - MeterWidth) * 0.5L), Panel5->y());
    Panel3->resize(w > DiagramWidth ? w - 20 : DiagramWidth, Panel3->height());
    Panel6->move(DiagramLeft(w), Panel6->y());
    bbClose03->move(w - 100, bbClose03->y());
    bbBack03->move(w - 300, bbBack03->y());
    bLiniy3->setCurrentIndex(BlankLine);
    cb1->setChecked(false);
    cb2->setChecked(false);
    cb3->setChecked(false);
}

LevelSettings TfmExample3::Settings() const
{
    LevelSettings settings;
    settings.syncOffset = InPhase(cbox3) ? InPhaseOffset : OutOfPhaseOffset;
    settings.channel1On = cb1->isChecked();
    settings.channel2On = cb2->isChecked();
    settings.channel3On = cb3->isChecked();
    settings.lineType = LineTypeOfItem(bLiniy3->currentIndex());
    return settings;
}

void TfmExample3::cb4Click()
{
    ResetEntry(edOutput);
    CaptionTiming(cbox3);
    const LevelSettings settings = Settings();
    Announce(QStringLiteral("Идёт измерение"));
    const LevelReading result = MeasureLevel(settings, *this);
    const std::string separator = QLocale().decimalPoint().toStdString();
    reading = LevelText(result, separator);
    edOutput->setText(QString::fromStdString(reading));
    measured = settings;
    handedOver = false;
    Announce(QString::fromStdString(LevelAnnouncement(reading, settings)));
}

// The reading is announced without moving the focus: it leads the
// description of the reading field and of every control a measurement is
// started or set up with, and a screen reader speaks a change of the
// focused control's description.
void TfmExample3::Announce(const QString& said)
{
    edOutput->setAccessibleDescription(said);
    for (QWidget* control : {static_cast<QWidget*>(bbStart3), static_cast<QWidget*>(bLiniy3),
                             static_cast<QWidget*>(cbox3), static_cast<QWidget*>(cb1), static_cast<QWidget*>(cb2),
                             static_cast<QWidget*>(cb3)})
        control->setAccessibleDescription(control->toolTip() == control->accessibleName()
                                              ? said
                                              : said + QStringLiteral(". ") + control->toolTip());
}

// A switch, line or timing changed since the reading: the reading stays, as
// the meter keeps it until the next measurement, but it is said to be stale.
void TfmExample3::ReadingMayBeStale()
{
    if (!measured)
        return;
    const LevelSettings now = Settings();
    const bool same = now.channel1On == measured->channel1On && now.channel2On == measured->channel2On &&
                      now.channel3On == measured->channel3On && now.lineType == measured->lineType &&
                      now.syncOffset == measured->syncOffset;
    Announce(QString::fromStdString(same ? LevelAnnouncement(reading, *measured)
                                         : StaleLevelAnnouncement(reading, *measured)));
}

bool TfmExample3::TakeMeasuredRun(LevelSettings& settings)
{
    if (handedOver || !measured)
        return false;
    settings = *measured;
    handedOver = true;
    return true;
}

void TfmExample3::bbBack03Click()
{
    emit backRequested();
}

void TfmExample3::mnuCloseClick()
{
    emit exitRequested();
}

void TfmExample3::Help3Click()
{
    emit helpRequested();
}

void TfmExample3::Abtor3Click()
{
    emit aboutRequested();
}

void TfmExample3::showEvent(QShowEvent* event)
{
    MenuWindow::showEvent(event);
    FormShow();
}

void TfmExample3::resizeEvent(QResizeEvent* event)
{
    MenuWindow::resizeEvent(event);
    FormShow();
}

void TfmExample3::Rejected(const std::string& message)
{
    ShowMessage(QString::fromStdString(message), this);
}

void TfmExample3::Started()
{
    progress.Started(this);
}

void TfmExample3::Progress(int position)
{
    progress.Progress(position);
}

void TfmExample3::Finished()
{
    progress.Finished();
}
