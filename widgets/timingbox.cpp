// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/timingbox.h"

#include "widgets/describe.h"
#include "widgets/place.h"

#include <QCheckBox>

QCheckBox* MakeTimingBox(QWidget* parent, const char* name, const QRect& place, const QString& hint)
{
    // The caption given here matches the setChecked(true) below. Ticking the box later does not
    // change the caption.
    auto* box = Place<QCheckBox>(parent, name, place, QStringLiteral("Синфазно"));
    box->setToolTip(hint);
    Describe(box, QStringLiteral("Синфазная работа"));
    box->setChecked(true);
    return box;
}

bool InPhase(const QCheckBox* box)
{
    return box->isChecked();
}

void CaptionTiming(QCheckBox* box)
{
    // Nothing calls this when the box is toggled, so the owner calls it after each change of
    // state.
    box->setText(InPhase(box) ? QStringLiteral("Синфазно") : QStringLiteral("Несинфазно"));
}
