// SPDX-License-Identifier: GPL-3.0-or-later
// closebutton : a button of the close kind, as the windows of the program
// have them: the stock close picture, and a click closes the window that
// holds it, as its title bar's close box does.
#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

QPushButton* MakeCloseButton(QWidget* parent, const char* name, const QString& caption,
                             const QRect& place);
