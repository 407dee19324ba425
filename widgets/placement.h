// SPDX-License-Identifier: GPL-3.0-or-later
// placement : where a window first appears — centred on its screen by its whole
// frame (title bar and borders included). Under a window manager the frame is
// known only once the window is mapped, so the first placement is made again
// when it becomes known; after that the window stays where the user puts it.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The client area's top-left corner that centres a window whose client area
// is size and whose frame is frame on area (all in screen pixels).
QPoint CentredClientPosition(const QRect& area, const QSize& size, const QMargins& frame);

// Centres window on its screen when it is first shown, and again once its
// frame is known. outerSize, when given, is the window's first size with its
// frame; the client area is that less the frame.
void PlaceOnFirstShow(QWidget* window, const QSize& outerSize = {});
