// SPDX-License-Identifier: GPL-3.0-or-later
// closebutton : the close-kind button.
#include "widgets/closebutton.h"

#include "widgets/pushbutton.h"

#include <QPushButton>
#include <QStyle>

QPushButton* MakeCloseButton(QWidget* parent, const char* name, const QString& caption,
                             const QRect& place)
{
    QPushButton* button = MakePushButton(parent, name, place, caption);
    button->setIcon(parent->style()->standardIcon(QStyle::SP_DialogCloseButton));
    QObject::connect(button, &QPushButton::clicked, parent->window(), &QWidget::close);
    return button;
}
