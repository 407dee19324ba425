// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/bevel.h"

#include <QPainter>
#include <QPalette>

QRect DrawBevel(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, the bottom and right edges overwrite the bottom-left and top-right corner
    // pixels, so only the top-left corner keeps the topLeft colour.
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // One pixel comes off each side: a 10×10 rectangle at (0, 0) gives 8×8 at (1, 1).
    return r.adjusted(1, 1, -1, -1);
}

QRect DrawBevel(QPainter& p, QRect r, Bevel bevel, const QPalette& palette)
{
    if (bevel == Bevel::None)
        return r;
    const QColor light = palette.color(QPalette::Light), dark = palette.color(QPalette::Dark);
    return bevel == Bevel::Raised ? DrawBevel(p, r, light, dark) : DrawBevel(p, r, dark, light);
}
