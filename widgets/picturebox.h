// SPDX-License-Identifier: GPL-3.0-or-later
// picturebox : an area that shows one of the program's SVG pictures stretched
// to the area, without keeping its aspect ratio, drawn once for the size it
// is shown at and copied at every paint. A picture with layers (pictures.h)
// keeps its soft background drawn at half the size shown (a small area
// whole) and scaled smoothly, and each sharp layer drawn at the screen's
// pixel ratio over its own bounds: what the shown size needs, never a copy of
// the whole area at full size. A picture without layers is kept whole, sharp.
// While the size changes (a splitter dragged) what is kept is scaled to it;
// once the size rests it is drawn again for it. The layers are drawn by the
// two drawing threads (pictures.h), which read the picture while the window
// is built: the first sharp layer (the title's lettering, most of the
// drawing's cost) a band of rows each, the rest by one of them. The first
// drawing starts as soon as the shown window learns its size, before the
// window is on the screen; the paint meets it: the same pixels sooner, and
// the main thread free meanwhile.
#pragma once

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class PictureBox : public QWidget {
public:
    //  picture : one of the resource paths of pictures.h
    //  ground  : what shows where the picture is transparent, or if it fails to load
    PictureBox(const char* picture, const QColor& ground, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A sharp layer (or the whole picture) on whole device pixels over its
    // bounds, and where it stands in the area when drawn for drawnSize_.
    struct Sharp {
        QImage image;
        QRectF place;
    };

    // The lettering, whose two bands the drawing threads draw, and the rest.
    struct Parts {
        Sharp lettering;
        std::vector<Sharp> others;
        QImage background;
    };
    // A drawing under way on the drawing threads, for a size and pixel ratio.
    struct Underway {
        QSize size;
        qreal ratio = 0;
        std::shared_ptr<Parts> parts;
        std::array<std::future<void>, 2> done;
    };

    // Draws what is kept, for the area's present size and pixel ratio.
    void Draw();
    // Starts drawing the layers for the present size and ratio on the drawing
    // threads; false for a picture without layers (nothing started).
    bool Start();
    // Waits for the drawing under way and keeps what it drew.
    void Finish();
    // Where a sharp layer over bounds stands, on whole device pixels at
    // ratio, with an image of that size whose pixels are not yet drawn.
    static Sharp Blank(const QRectF& bounds, qreal ratio);
    // Draws the rows fromRow .. toRow - 1 of a layer into those rows of image,
    // made by Blank for bounds, whose pixels start at bits (taken on the
    // image's own thread: two threads may each draw a band of one image).
    //  layer  : one of SharpLayers, or nullptr for the whole picture
    //  bounds : where it falls in the area
    //  ratio  : the device pixel ratio it is drawn for
    // A layer may be drawn on any thread; the whole picture on the main one.
    static void DrawRows(uchar* bits, const QImage& image, const char* picture, const char* layer,
                         const QRectF& bounds, const QRectF& area, qreal ratio, const QColor& ground, int fromRow,
                         int toRow);
    // Blank, all of whose rows DrawRows has drawn.
    static Sharp DrawSharp(const char* picture, const char* layer, const QRectF& bounds, const QRectF& area,
                           qreal ratio, const QColor& ground);

    const char* picture_;
    QColor ground_;
    // The size and pixel ratio that what is kept was drawn for.
    QSize drawnSize_;
    qreal drawnRatio_ = 0;
    // The background over the whole area, at a fraction of its device pixels;
    // none for a picture without layers.
    QImage background_;
    std::vector<Sharp> sharp_;
    std::optional<Underway> underway_;
    // Started by a paint at a size other than the kept one: when it fires,
    // the size has rested, and what is kept is drawn for it.
    QTimer rest_;
};
