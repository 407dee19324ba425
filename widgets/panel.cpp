// SPDX-License-Identifier: GPL-3.0-or-later
// panel : the panel's border and bevels, and its client area.
#include "widgets/panel.h"

#include <QPainter>

Panel::Panel(const Frame& frame, QWidget* parent)
    : QWidget(parent), frame_(frame), client_(this)
{
    // Panels are opaque: a panel laid over another hides what lies below it.
    setAutoFillBackground(true);
    if (frame.singleBorder) {
        // Unfilled, so the border and bevels painted below it show through.
        client_ = new QWidget(this);
        client_->setObjectName(QStringLiteral("client"));
    }
}

void Panel::resizeEvent(QResizeEvent*)
{
    if (client_ == this)
        return;
    const int border = frame_.singleBorder ? 1 : 0;
    client_->setGeometry(rect().adjusted(border, border, -border, -border));
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    if (frame_.singleBorder) {
        p.setPen(palette().color(QPalette::Shadow));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    DrawBevel(p, DrawBevel(p, r, frame_.outer, palette()), frame_.inner, palette());
}
