// SPDX-License-Identifier: GPL-3.0-or-later
// pushbutton : push buttons that take Enter.
#include "widgets/pushbutton.h"

#include "widgets/place.h"

#include <QPushButton>

QPushButton* MakePushButton(QWidget* parent, const char* name, const QRect& place,
                            const QString& caption)
{
    auto* button = Place<QPushButton>(parent, name, place, caption);
    // Outside a dialog only an auto-default button takes Enter.
    button->setAutoDefault(true);
    return button;
}
