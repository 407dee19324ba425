// SPDX-License-Identifier: GPL-3.0-or-later
// picturebox : the picture drawn once for its size, copied at every paint.
#include "widgets/picturebox.h"

#include "widgets/pictures.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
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
// The share of the lettering's rows, from the top, the second thread draws.
// The cost lies mostly in the long upper line of the title: its top quarter
// costs about as much as the rest with the background and the version,
// which this thread draws (instruction counts at 1280 × 1024, 1× and 2×).
constexpr double SecondThreadRows = 0.25;

// bounds on whole device pixels at ratio.
QRect DeviceRect(const QRectF& bounds, qreal ratio)
{
    return QRectF(bounds.topLeft() * ratio, bounds.size() * ratio).toAlignedRect();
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
    std::vector<std::pair<const char*, QRectF>> layers;
    for (const char* layer : SharpLayers) {
        const QRectF bounds = PictureLayerBounds(picture_, layer, area);
        if (!bounds.isEmpty())
            layers.emplace_back(layer, bounds);
    }
    if (layers.empty()) {
        background_ = QImage();
        sharp_.push_back(DrawSharp(picture_, nullptr, area, area, ratio, ground_));
        return;
    }

    // The first layer (the title's lettering) costs most of the drawing: a
    // second thread draws its top rows while this one draws the other
    // layers, the background and the lettering's remaining rows. Each band
    // is drawn by the same painter calls as the whole, moved by whole device
    // pixels, so the pixels are the same; only the time to the paint changes.
    const auto [first, firstBounds] = layers.front();
    const int rows = DeviceRect(firstBounds, ratio).height();
    const int split = std::clamp(int(std::lround(rows * SecondThreadRows)), 1, std::max(1, rows - 1));
    const auto drawTop = [picture = picture_, first, firstBounds, area, ratio, ground = ground_, split] {
        return DrawSharp(picture, first, firstBounds, area, ratio, ground, 0, split);
    };
    std::future<Sharp> top;
    try {
        top = std::async(std::launch::async, drawTop);
    } catch (const std::system_error&) {
        // No thread to be had: drawn here, when it is asked for.
        top = std::async(std::launch::deferred, drawTop);
    }
    const Sharp bottom = DrawSharp(picture_, first, firstBounds, area, ratio, ground_, split, rows);
    for (std::size_t i = 1; i < layers.size(); ++i)
        sharp_.push_back(DrawSharp(picture_, layers[i].first, layers[i].second, area, ratio, ground_));
    const QSize reduced(Reduced(int(std::ceil(width() * ratio))), Reduced(int(std::ceil(height() * ratio))));
    background_ = QImage(reduced, QImage::Format_RGB32);
    background_.fill(ground_);
    {
        QPainter painter(&background_);
        painter.scale(reduced.width() / area.width(), reduced.height() / area.height());
        DrawPictureLayer(painter, picture_, BackgroundLayer, area);
    }
    sharp_.insert(sharp_.begin(), Stacked(top.get(), bottom));
}

PictureBox::Sharp PictureBox::DrawSharp(const char* picture, const char* layer, const QRectF& bounds,
                                        const QRectF& area, qreal ratio, const QColor& ground, int fromRow,
                                        int toRow)
{
    // On whole device pixels, so that a paint copies it 1:1; the rows asked
    // for on an image of their own, moved by whole device pixels.
    const QRect whole = DeviceRect(bounds, ratio);
    const QPoint origin = whole.topLeft();
    const QRect device(whole.left(), whole.top() + fromRow, whole.width(), std::min(toRow, whole.height()) - fromRow);
    Sharp sharp;
    sharp.image = QImage(device.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    sharp.image.fill(layer ? QColor(Qt::transparent) : ground);
    QPainter painter(&sharp.image);
    painter.translate(-origin - QPoint(0, fromRow));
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

PictureBox::Sharp PictureBox::Stacked(const Sharp& top, const Sharp& bottom)
{
    Sharp whole;
    whole.image = QImage(top.image.width(), top.image.height() + bottom.image.height(), top.image.format());
    for (int y = 0; y < top.image.height(); ++y)
        std::memcpy(whole.image.scanLine(y), top.image.constScanLine(y), std::size_t(top.image.bytesPerLine()));
    for (int y = 0; y < bottom.image.height(); ++y)
        std::memcpy(whole.image.scanLine(top.image.height() + y), bottom.image.constScanLine(y),
                    std::size_t(bottom.image.bytesPerLine()));
    whole.image.setDevicePixelRatio(top.image.devicePixelRatio());
    whole.place = top.place.united(bottom.place);
    return whole;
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
