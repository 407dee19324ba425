// SPDX-License-Identifier: GPL-3.0-or-later
// placement : where a window first appears — centred on its screen by its whole
// frame (title bar and borders included). Under a window manager the frame is
// known only once the window is mapped, so the first placement is made again
// when it becomes known; after that the window stays where the user puts it.
// Also the window's outer size as the user sees it, which the windows'
// controls are placed by.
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

// The outer size of a window whose frame the platform reports as frame, on a
// screen whose free area is area: a maximized window's is bounded by that
// area. Windows reports a maximized window's frame reaching past the screen by
// its invisible borders, and Wine its own caption's height over the window
// manager's title bar (1280 × 1028 on a 1280 × 1024 screen); controls placed
// from the outer edge would then stand lower or further right than on Linux,
// where a maximized window's frame is the free area.
QSize VisibleOuterSize(const QSize& frame, const QSize& area, bool maximized);

// window's outer size (title bar and borders included) as VisibleOuterSize
// gives it for its screen and state.
QSize SeenOuterSize(const QWidget* window);
