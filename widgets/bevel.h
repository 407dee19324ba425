// SPDX-License-Identifier: GPL-3.0-or-later
// bevel : the one-pixel raised or lowered edge of panels and frames, as the
// toolkit's panels draw it.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;

enum class Bevel { None, Raised, Lowered };

// Draws a one-pixel ring just inside r, its top and left edges in topLeft and
// its bottom and right edges in bottomRight; returns the rectangle inside it.
QRect DrawBevel(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight);

// A raised bevel is light at the top left and dark at the bottom right, a
// lowered one the other way round; None draws nothing and returns r.
QRect DrawBevel(QPainter& p, QRect r, Bevel bevel, const QPalette& palette);
