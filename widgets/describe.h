// SPDX-License-Identifier: GPL-3.0-or-later
// describe : what a screen reader announces for a control — a Russian name in
// place of the control's object name, and a sentence on what it does.
#pragma once

#include <QString>
#include <QWidget>

//  name        : empty keeps the control's own text as its name (a button's caption)
//  description : empty leaves the control's hint to serve as its description
inline void Describe(QWidget* control, const QString& name, const QString& description = {})
{
    if (!name.isEmpty())
        control->setAccessibleName(name);
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
}
