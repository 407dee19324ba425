// SPDX-License-Identifier: GPL-3.0-or-later
// picturebox : the picture drawn at every paint.
#include "widgets/picturebox.h"

#include "widgets/pictures.h"

#include <QPainter>

PictureBox::PictureBox(const char* picture, const QColor& ground, QWidget* parent)
    : QWidget(parent), picture_(picture), ground_(ground)
{
    // Every pixel is painted: nothing of the window behind needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ground_);
    DrawPicture(painter, picture_, QRectF(rect()));
}
