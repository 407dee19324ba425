// SPDX-License-Identifier: GPL-3.0-or-later
// picturebox : the picture drawn once for its size, copied at every paint.
#include "widgets/picturebox.h"

#include "widgets/pictures.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>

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
    // The first layer on a thread of its own (or, if none can be had, here
    // when it is asked for), the others here meanwhile; kept in their order.
    std::vector<std::future<Sharp>> layers;
    for (const char* layer : SharpLayers) {
        const QRectF bounds = PictureLayerBounds(picture_, layer, area);
        if (bounds.isEmpty())
            continue;
        auto draw = [picture = picture_, layer, bounds, area, ratio, ground = ground_] {
            return DrawSharp(picture, layer, bounds, area, ratio, ground);
        };
        if (!layers.empty()) {
            layers.push_back(std::async(std::launch::deferred, draw));
            continue;
        }
        try {
            layers.push_back(std::async(std::launch::async, draw));
        } catch (const std::system_error&) {
            layers.push_back(std::async(std::launch::deferred, draw));
        }
    }
    if (layers.empty()) {
        background_ = QImage();
        sharp_.push_back(DrawSharp(picture_, nullptr, area, area, ratio, ground_));
        return;
    }
    for (std::size_t i = 1; i < layers.size(); ++i)
        sharp_.push_back(layers[i].get());
    const QSize reduced(Reduced(int(std::ceil(width() * ratio))), Reduced(int(std::ceil(height() * ratio))));
    background_ = QImage(reduced, QImage::Format_RGB32);
    background_.fill(ground_);
    {
        QPainter painter(&background_);
        painter.scale(reduced.width() / area.width(), reduced.height() / area.height());
        DrawPictureLayer(painter, picture_, BackgroundLayer, area);
    }
    sharp_.insert(sharp_.begin(), layers.front().get());
}

PictureBox::Sharp PictureBox::DrawSharp(const char* picture, const char* layer, const QRectF& bounds,
                                        const QRectF& area, qreal ratio, const QColor& ground)
{
    // On whole device pixels, so that a paint copies it 1:1.
    const QRect device = QRectF(bounds.topLeft() * ratio, bounds.size() * ratio).toAlignedRect();
    Sharp sharp;
    sharp.image = QImage(device.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    sharp.image.fill(layer ? QColor(Qt::transparent) : ground);
    QPainter painter(&sharp.image);
    painter.translate(-device.topLeft());
    painter.scale(ratio, ratio);
    if (layer)
        DrawPictureLayerAt(painter, picture, layer, bounds);
    else
        DrawPicture(painter, picture, area);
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
