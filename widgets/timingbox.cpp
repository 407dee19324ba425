// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/timingbox.h"

#include <QCheckBox>

bool ShowTiming(QCheckBox* box)
{
    const bool inPhase = box->isChecked();
    box->setText(inPhase ? QStringLiteral("Синфазно") : QStringLiteral("Несинфазно"));
    return inPhase;
}
