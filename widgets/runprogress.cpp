// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/runprogress.h"

#include <QApplication>
#include <QProgressBar>

void RunProgress::Started(QWidget* window)
{
    bar_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (window->isVisible())
        bar_->repaint();
}

void RunProgress::Progress(int position)
{
    bar_->setValue(position);
}

void RunProgress::Finished()
{
    bar_->setValue(0);
    bar_->hide();
    QApplication::restoreOverrideCursor();
}
