// SPDX-License-Identifier: GPL-3.0-or-later
// place : creating a control with its object name, the name it has on its
// window, and placing it on its parent — the one way every window does it.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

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
