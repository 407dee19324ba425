// SPDX-License-Identifier: GPL-3.0-or-later
// picturebox : the picture drawn once for its size, copied at every paint.
#include "widgets/picturebox.h"

#include "widgets/pictures.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
// The background is drawn at this fraction of the device pixels it is drawn
// for, across and down (a quarter of them): its gradients and faint lines are
// soft, and smooth scaling keeps them so. At a quarter of this the faint
// corner letters and the rings would blur.
constexpr qreal BackgroundScale = 0.5;
// But never fewer device pixels than this across (or all there are): a
// small area's rings and veins are thin already.
constexpr int BackgroundFloor = 360;

int Reduced(int devicePixels)
{
    return std::max({1, int(std::ceil(devicePixels * BackgroundScale)), std::min(devicePixels, BackgroundFloor)});
}
// The share of the lettering's rows, from the top, that one drawing thread
// draws while the other draws the rest of them and the version. The cost
// lies mostly in the long upper line of the title, and each band strokes
// the whole outline; at this share the two threads end at about the same
// time (measured from a maximized start at 1280 × 1024, where they run
// beside the window's mapping).
constexpr double TopBandRows = 0.28;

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
    // Read and measured while the window is still being built and shown, and
    // the background drawn for the screen meanwhile.
    PreparePicture(picture);
    StartBackground();
    rest_.setSingleShot(true);
    rest_.setInterval(RestMs);
    connect(&rest_, &QTimer::timeout, this, [this] {
        if (size() != drawnSize_) {
            Draw();
            update();
        }
    });
}

PictureBox::~PictureBox()
{
    if (layersUnderway_)
        for (std::future<void>& done : layersUnderway_->done)
            done.wait();
    if (backgroundUnderway_)
        backgroundUnderway_->done.wait();
}

bool PictureBox::Start()
{
    if (!BackgroundServes())
        StartBackground();
    return StartLayers();
}

void PictureBox::Draw()
{
    if (!Start()) {
        drawnSize_ = size();
        drawnRatio_ = devicePixelRatioF();
        sharp_.clear();
        const QRectF area(rect());
        sharp_.push_back(DrawSharp(picture_, nullptr, area, area, drawnRatio_, ground_));
    }
    Finish();
}

bool PictureBox::StartLayers()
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
    // rows and the other layers. Each band is drawn by the same painter calls
    // as the whole, moved by whole device pixels, into the rows of one image,
    // so the pixels are the same; only the time to the paint changes.
    // What the threads draw goes to drawn, which they share with this box:
    // the box may go before they end.
    auto drawn = std::make_shared<std::vector<Sharp>>(layers.size());
    const auto [first, firstBounds] = layers.front();
    drawn->front() = Blank(firstBounds, ratio);
    QImage& lettering = drawn->front().image;
    uchar* const bits = lettering.bits();
    const QSize pixels = lettering.size();
    const qsizetype bytesPerLine = lettering.bytesPerLine();
    const int split = std::clamp(int(std::lround(pixels.height() * TopBandRows)), 1, std::max(1, pixels.height() - 1));
    const char* picture = picture_;
    const QColor ground = ground_;
    std::future<void> top = StartOnDrawingThread(0, [=] {
        DrawRows(bits, pixels, bytesPerLine, picture, first, firstBounds, area, ratio, ground, 0, split);
    });
    std::future<void> rest = StartOnDrawingThread(1, [=] {
        DrawRows(bits, pixels, bytesPerLine, picture, first, firstBounds, area, ratio, ground, split,
                 pixels.height());
        for (std::size_t i = 1; i < layers.size(); ++i)
            (*drawn)[i] = DrawSharp(picture, layers[i].first, layers[i].second, area, ratio, ground);
    });
    layersUnderway_.emplace(Layers{size(), ratio, std::move(drawn), {std::move(top), std::move(rest)}});
    return true;
}

void PictureBox::StartBackground()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = BackgroundPixels(ratio);
    auto drawn = std::make_shared<QImage>();
    const char* picture = picture_;
    const QColor ground = ground_;
    // Not on the thread that measures the picture while the window is built
    // (PreparePicture), which is then free for the lettering's top band.
    std::future<void> done = StartOnDrawingThread(1, [=] {
        const QSize reduced(Reduced(pixels.width()), Reduced(pixels.height()));
        const QRectF whole(QPointF(0, 0), QSizeF(reduced));
        if (PictureLayerBounds(picture, BackgroundLayer, whole).isEmpty())
            return;
        QImage image(reduced, QImage::Format_RGB32);
        image.fill(ground);
        QPainter painter(&image);
        DrawPictureLayer(painter, picture, BackgroundLayer, whole);
        painter.end();
        *drawn = std::move(image);
    });
    backgroundUnderway_.emplace(Background{pixels, ratio, std::move(drawn), std::move(done)});
}

void PictureBox::Finish()
{
    if (layersUnderway_) {
        Layers layers = std::move(*layersUnderway_);
        layersUnderway_.reset();
        for (std::future<void>& done : layers.done)
            done.wait();
        for (std::future<void>& done : layers.done)
            done.get();
        drawnSize_ = layers.size;
        drawnRatio_ = layers.ratio;
        sharp_ = std::move(*layers.drawn);
        // Kept: the readings would be wanted again only after a resize rests.
        ForgetOnDrawingThreads();
    }
    if (backgroundUnderway_) {
        Background background = std::move(*backgroundUnderway_);
        backgroundUnderway_.reset();
        background.done.get();
        background_ = std::move(*background.drawn);
        backgroundPixels_ = background.pixels;
        backgroundRatio_ = background.ratio;
    }
}

QSize PictureBox::BackgroundPixels(qreal ratio) const
{
    QSize shown = size();
    if (const QScreen* on = screen())
        shown = shown.expandedTo(on->availableSize());
    return {int(std::ceil(shown.width() * ratio)), int(std::ceil(shown.height() * ratio))};
}

bool PictureBox::BackgroundServes() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = backgroundUnderway_ ? backgroundUnderway_->pixels : backgroundPixels_;
    const qreal drawnAt = backgroundUnderway_ ? backgroundUnderway_->ratio : backgroundRatio_;
    return drawnAt == ratio && pixels.width() >= std::ceil(width() * ratio)
           && pixels.height() >= std::ceil(height() * ratio);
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

void PictureBox::DrawRows(uchar* bits, QSize pixels, qsizetype bytesPerLine, const char* picture,
                          const char* layer, const QRectF& bounds, const QRectF& area, qreal ratio,
                          const QColor& ground, int fromRow, int toRow)
{
    toRow = std::min(toRow, pixels.height());
    if (!bits || fromRow >= toRow)
        return;
    // The rows on an image of their own over the same pixels, drawn by the
    // same painter calls as the whole, moved by whole device pixels.
    QImage band(bits + fromRow * bytesPerLine, pixels.width(), toRow - fromRow, bytesPerLine,
                QImage::Format_ARGB32_Premultiplied);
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
    DrawRows(sharp.image.bits(), sharp.image.size(), sharp.image.bytesPerLine(), picture, layer, bounds, area,
             ratio, ground, 0, sharp.image.height());
    return sharp;
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A shown window learns the size it is shown at (a maximized window's,
    // say) some time before it is on the screen and painted: its first
    // drawing starts here. Later sizes (a splitter dragged) are drawn once
    // they rest.
    if (isVisible() && sharp_.empty() && !layersUnderway_)
        Start();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // What was started before (at a resize, or for the screen) is kept now,
    // whatever size it was started for.
    Finish();
    // First paint, a screen of another density or a background too small:
    // draw now. Another size while the layers are kept: scale them until the
    // size rests.
    if (sharp_.empty() || devicePixelRatioF() != drawnRatio_ || !BackgroundServes())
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

