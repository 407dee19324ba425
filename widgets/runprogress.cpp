// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/runprogress.h"

#include "widgets/describe.h"
#include "widgets/place.h"

#include <QApplication>
#include <QProgressBar>

QProgressBar* MakeRunProgressBar(QWidget* parent, const char* objectName, const QRect& place, int scaleEnd,
                                 const QString& name, const QString& description)
{
    auto* bar = Place<QProgressBar>(parent, objectName, place);
    bar->setRange(0, scaleEnd);
    bar->setValue(0);
    bar->setTextVisible(false);
    Describe(bar, name, description);
    bar->hide();
    return bar;
}

void RunProgress::Started(QWidget* window)
{
    bar_->show();
    // Qt stacks override cursors, so each Started needs exactly one Finished; otherwise the wait
    // cursor stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The run holds the event loop, so repaint paints the bar at once, where update would wait
    // until the run ends. A hidden window has nothing to paint.
    if (window->isVisible())
        bar_->repaint();
}

void RunProgress::Progress(int position)
{
    bar_->setValue(position);
}

void RunProgress::Finished()
{
    // Resetting to 0 before hiding means the next Started shows an empty bar.
    bar_->setValue(0);
    bar_->hide();
    QApplication::restoreOverrideCursor();
}
