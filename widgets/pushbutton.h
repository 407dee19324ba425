// SPDX-License-Identifier: GPL-3.0-or-later
// pushbutton : the windows' push buttons. Each takes Enter as well as Space
// while it has the focus, as desktop users expect of a focused button.
#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

// A push button named name at place on parent, with caption.
QPushButton* MakePushButton(QWidget* parent, const char* name, const QRect& place,
                            const QString& caption);
