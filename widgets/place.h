// SPDX-License-Identifier: GPL-3.0-or-later
// place : creating a control with its object name, the name it has on its
// window, and placing it on its parent — the one way every window does it.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <utility>

// A new W(args..., parent) named name.
template <class W, class... Args>
W* Make(QWidget* parent, const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// A new W(args..., parent) named name, at place (left, top, width, height on the parent).
template <class W, class... Args>
W* Place(QWidget* parent, const char* name, const QRect& place, Args&&... args)
{
    W* w = Make<W>(parent, name, std::forward<Args>(args)...);
    w->setGeometry(place);
    return w;
}

// A layout position worked out in reals (a centred left edge, a box placed
// at a fraction of its panel's height), in whole pixels: truncated toward
// zero, never rounded, as the windows have always been placed; 0 for NaN,
// and the nearest int beyond int's range.
inline int TruncatedPixels(long double x)
{
    if (x != x)
        return 0;
    return static_cast<int>(std::clamp(x, -2147483648.0L, 2147483647.0L));
}

// The keyboard order of a window's controls: each after the one before it.
inline void SetTabChain(const QList<QWidget*>& order)
{
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
