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
// The share of the lettering's rows, from the top, that one drawing thread
// draws while the other draws the rest of them, the version and the
// background. The cost lies mostly in the long upper line of the title; at
// this share the two threads end at about the same time (measured from a
// maximized start at 1280 × 1024, where they run beside the window's
// mapping; a quarter left the other thread half as long again).
constexpr double TopBandRows = 0.4;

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
    // Read and measured while the window is still being built and shown.
    PreparePicture(picture);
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
    if (Start()) {
        Finish();
        return;
    }
    drawnSize_ = size();
    drawnRatio_ = devicePixelRatioF();
    background_ = QImage();
    sharp_.clear();
    const QRectF area(rect());
    sharp_.push_back(DrawSharp(picture_, nullptr, area, area, drawnRatio_, ground_));
}

bool PictureBox::Start()
{
    const qreal ratio = devicePixelRatioF();
    const QRectF area(rect());
    std::vector<std::pair<const char*, QRectF>> layers;
    for (const char* layer : SharpLayers) {
        const QRectF bounds = PictureLayerBounds(picture_, layer, area);
        if (!bounds.isEmpty())
            layers.emplace_back(layer, bounds);
    }
    if (layers.empty())
        return false;

    // The first layer (the title's lettering) costs most of the drawing: one
    // drawing thread draws its top rows while the other draws its remaining
    // rows, the other layers and the background. Each band is drawn by the
    // same painter calls as the whole, moved by whole device pixels, so the
    // pixels are the same; only the time to the paint changes.
    const auto [first, firstBounds] = layers.front();
    const int rows = DeviceRect(firstBounds, ratio).height();
    const int split = std::clamp(int(std::lround(rows * TopBandRows)), 1, std::max(1, rows - 1));
    const QSize reduced(Reduced(int(std::ceil(width() * ratio))), Reduced(int(std::ceil(height() * ratio))));
    // What the threads read is theirs (copies), and what they draw goes to
    // parts: the box may go before they end. The two bands are rows of one
    // image, whose pixels each thread reaches through its own rows only.
    auto parts = std::make_shared<Parts>();
    parts->lettering = Blank(firstBounds, ratio);
    uchar* const bits = parts->lettering.image.bits();
    const char* picture = picture_;
    const QColor ground = ground_;
    auto done = StartOnDrawingThreads(
        [parts, bits, picture, first, firstBounds, area, ratio, ground, split] {
            DrawRows(bits, parts->lettering.image, picture, first, firstBounds, area, ratio, ground, 0, split);
        },
        [parts, bits, picture, layers, area, ratio, ground, split, rows, reduced] {
            DrawRows(bits, parts->lettering.image, picture, layers[0].first, layers[0].second, area, ratio, ground,
                     split, rows);
            for (std::size_t i = 1; i < layers.size(); ++i)
                parts->others.push_back(DrawSharp(picture, layers[i].first, layers[i].second, area, ratio, ground));
            parts->background = QImage(reduced, QImage::Format_RGB32);
            parts->background.fill(ground);
            QPainter painter(&parts->background);
            painter.scale(reduced.width() / area.width(), reduced.height() / area.height());
            DrawPictureLayer(painter, picture, BackgroundLayer, area);
        });
    underway_.emplace(Underway{size(), ratio, std::move(parts), std::move(done)});
    return true;
}

void PictureBox::Finish()
{
    Underway underway = std::move(*underway_);
    underway_.reset();
    for (std::future<void>& done : underway.done)
        done.wait();
    for (std::future<void>& done : underway.done)
        done.get();
    Parts& parts = *underway.parts;
    drawnSize_ = underway.size;
    drawnRatio_ = underway.ratio;
    background_ = std::move(parts.background);
    sharp_.clear();
    sharp_.push_back(std::move(parts.lettering));
    for (Sharp& other : parts.others)
        sharp_.push_back(std::move(other));
}

PictureBox::Sharp PictureBox::Blank(const QRectF& bounds, qreal ratio)
{
    // On whole device pixels, so that a paint copies it 1:1.
    const QRect device = DeviceRect(bounds, ratio);
    Sharp sharp;
    sharp.image = QImage(device.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    sharp.image.setDevicePixelRatio(ratio);
    sharp.place = QRectF(QPointF(device.topLeft()) / ratio, QSizeF(sharp.image.size()) / ratio);
    return sharp;
}

void PictureBox::DrawRows(uchar* bits, const QImage& image, const char* picture, const char* layer,
                          const QRectF& bounds, const QRectF& area, qreal ratio, const QColor& ground, int fromRow,
                          int toRow)
{
    toRow = std::min(toRow, image.height());
    if (fromRow >= toRow)
        return;
    // The rows on an image of their own over the same pixels, drawn by the
    // same painter calls as the whole, moved by whole device pixels.
    QImage band(bits + fromRow * image.bytesPerLine(), image.width(), toRow - fromRow, image.bytesPerLine(),
                image.format());
    band.fill(layer ? QColor(Qt::transparent) : ground);
    QPainter painter(&band);
    painter.translate(-DeviceRect(bounds, ratio).topLeft() - QPoint(0, fromRow));
    painter.scale(ratio, ratio);
    if (layer)
        DrawPictureLayerAt(painter, picture, layer, bounds);
    else
        DrawPicture(painter, picture, area);
}

PictureBox::Sharp PictureBox::DrawSharp(const char* picture, const char* layer, const QRectF& bounds,
                                        const QRectF& area, qreal ratio, const QColor& ground)
{
    Sharp sharp = Blank(bounds, ratio);
    DrawRows(sharp.image.bits(), sharp.image, picture, layer, bounds, area, ratio, ground, 0, sharp.image.height());
    return sharp;
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A shown window learns the size it is shown at (a maximized window's,
    // say) some time before it is on the screen and painted: its first
    // drawing starts here. Later sizes (a splitter dragged) are drawn once
    // they rest.
    if (isVisible() && sharp_.empty() && !underway_)
        Start();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // What a resize started is kept now, whatever size it was started for.
    if (underway_)
        Finish();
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

