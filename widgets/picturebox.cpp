// SPDX-License-Identifier: GPL-3.0-or-later
// picturebox : the picture drawn once for its size, copied at every paint.
#include "widgets/picturebox.h"

#include "widgets/pictures.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// The background is drawn at this fraction of the area's device pixels (a
// quarter of them): its gradients and faint lines are soft, and smooth
// scaling keeps them so. At a quarter of this the faint corner letters and
// the rings would blur.
constexpr qreal BackgroundScale = 0.5;
// But never fewer device pixels than this across (or all there are): a
// small area's rings and veins are thin already.
constexpr int BackgroundFloor = 360;

int Reduced(int devicePixels)
{
    return std::max({1, int(std::ceil(devicePixels * BackgroundScale)), std::min(devicePixels, BackgroundFloor)});
}
// A size is taken to rest when no paint has asked for another for this long.
constexpr int RestMs = 150;
}  // namespace

PictureBox::PictureBox(const char* picture, const QColor& ground, QWidget* parent)
    : QWidget(parent), picture_(picture), ground_(ground)
{
    // Every pixel is painted: nothing of the window behind needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    rest_.setSingleShot(true);
    rest_.setInterval(RestMs);
    connect(&rest_, &QTimer::timeout, this, [this] {
        if (size() != drawnSize_) {
            Draw();
            update();
        }
    });
}

void PictureBox::Draw()
{
    const qreal ratio = devicePixelRatioF();
    const QRectF area(rect());
    drawnSize_ = size();
    drawnRatio_ = ratio;

    sharp_.clear();
    for (const char* layer : SharpLayers) {
        const QRectF bounds = PictureLayerBounds(picture_, layer, area);
        if (!bounds.isEmpty())
            sharp_.push_back(DrawSharp(layer, bounds));
    }
    if (sharp_.empty()) {
        background_ = QImage();
        sharp_.push_back(DrawSharp(nullptr, area));
        return;
    }
    const QSize reduced(Reduced(int(std::ceil(width() * ratio))), Reduced(int(std::ceil(height() * ratio))));
    background_ = QImage(reduced, QImage::Format_RGB32);
    background_.fill(ground_);
    QPainter painter(&background_);
    painter.scale(reduced.width() / area.width(), reduced.height() / area.height());
    DrawPictureLayer(painter, picture_, BackgroundLayer, area);
}

PictureBox::Sharp PictureBox::DrawSharp(const char* layer, const QRectF& bounds) const
{
    // On whole device pixels, so that a paint copies it 1:1.
    const qreal ratio = drawnRatio_;
    const QRect device = QRectF(bounds.topLeft() * ratio, bounds.size() * ratio).toAlignedRect();
    Sharp sharp;
    sharp.image = QImage(device.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    sharp.image.fill(layer ? QColor(Qt::transparent) : ground_);
    QPainter painter(&sharp.image);
    painter.translate(-device.topLeft());
    painter.scale(ratio, ratio);
    if (layer)
        DrawPictureLayer(painter, picture_, layer, QRectF(rect()));
    else
        DrawPicture(painter, picture_, QRectF(rect()));
    painter.end();
    sharp.image.setDevicePixelRatio(ratio);
    sharp.place = QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio);
    return sharp;
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // First paint, or a screen of another density: draw now. Another size
    // while the layers are kept: scale them until the size rests.
    if (sharp_.empty() || devicePixelRatioF() != drawnRatio_)
        Draw();
    else if (size() != drawnSize_)
        rest_.start();

    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (background_.isNull())
        painter.fillRect(rect(), ground_);
    else
        painter.drawImage(QRectF(rect()), background_);
    const bool exact = size() == drawnSize_;
    const qreal sx = qreal(width()) / drawnSize_.width();
    const qreal sy = qreal(height()) / drawnSize_.height();
    for (const Sharp& sharp : sharp_) {
        if (exact)
            painter.drawImage(sharp.place.topLeft(), sharp.image);
        else
            painter.drawImage(QRectF(sharp.place.left() * sx, sharp.place.top() * sy, sharp.place.width() * sx,
                                     sharp.place.height() * sy),
                              sharp.image);
    }
}
