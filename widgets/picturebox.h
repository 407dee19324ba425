// SPDX-License-Identifier: GPL-3.0-or-later
// picturebox : an area that shows one of the program's SVG pictures stretched
// to the area, without keeping its aspect ratio, drawn once and copied at
// every paint. A picture with layers (pictures.h) keeps its soft background
// drawn once for the screen, at half the device pixels of its free area (or
// of the area, where that is larger), and scaled smoothly to whatever size
// the area takes; and each sharp layer drawn for the area's size at the
// screen's pixel ratio over its own bounds: never a copy of the whole area
// at full size. A picture without layers is kept whole, sharp, for its size.
// While the size changes (a splitter dragged) the sharp layers are scaled to
// it; once the size rests they are drawn again for it.
//
// The drawing is done by the two drawing threads (pictures.h), which read
// the picture while the window is built: the background then, for the screen;
// the sharp layers as soon as the shown window learns its size, before the
// window is on the screen, the first of them (the title's lettering, most of
// the cost) a band of rows each. The paint meets what they drew: the same
// pixels sooner, and the main thread free meanwhile.
#pragma once

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <future>
#include <memory>
#include <optional>
#include <vector>

class PictureBox : public QWidget {
public:
    //  picture : one of the resource paths of pictures.h
    //  ground  : what shows where the picture is transparent, or if it fails to load
    PictureBox(const char* picture, const QColor& ground, QWidget* parent);
    // Waits for what the drawing threads are drawing for it: nothing of it
    // is drawn once it is gone, and so none while the program ends.
    ~PictureBox() override;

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
    // The sharp layers under way on the drawing threads, for a size and ratio.
    struct Layers {
        QSize size;
        qreal ratio = 0;
        std::shared_ptr<std::vector<Sharp>> drawn;
        std::future<void> done[2];
    };
    // The background under way on a drawing thread.
    struct Background {
        QSize pixels;
        qreal ratio = 0;
        std::shared_ptr<QImage> drawn;
        std::future<void> done;
    };

    // Draws what is kept anew for the area's present size and pixel ratio,
    // and the background where the kept one does not serve them.
    void Draw();
    // Starts drawing the background where the kept one does not serve, and
    // the sharp layers (StartLayers); false for a picture without layers.
    bool Start();
    // Starts drawing the sharp layers for the present size and ratio on the
    // drawing threads; false for a picture without layers (nothing started).
    bool StartLayers();
    // Starts drawing the background for the present screen and ratio.
    void StartBackground();
    // Waits for what is under way and keeps what it drew.
    void Finish();
    // The device pixels the background is drawn for at ratio: those of the
    // screen's free area, or of the area where it is larger.
    QSize BackgroundPixels(qreal ratio) const;
    // Whether the kept (or coming) background serves the present size and ratio.
    bool BackgroundServes() const;

    // Where a sharp layer over bounds stands, on whole device pixels at
    // ratio, with an image of that size whose pixels are not yet drawn.
    static Sharp Blank(const QRectF& bounds, qreal ratio);
    // Draws the rows fromRow .. toRow - 1 of a layer into those rows of an
    // image Blank made for bounds, of pixels and bytesPerLine, whose pixels
    // start at bits (taken on the image's own thread: two threads may each
    // draw a band of one image).
    //  layer  : one of SharpLayers, or nullptr for the whole picture
    //  bounds : where it falls in the area
    //  ratio  : the device pixel ratio it is drawn for
    // A layer may be drawn on any thread; the whole picture on the main one.
    static void DrawRows(uchar* bits, QSize pixels, qsizetype bytesPerLine, const char* picture,
                         const char* layer, const QRectF& bounds, const QRectF& area, qreal ratio,
                         const QColor& ground, int fromRow, int toRow);
    // Blank, all of whose rows DrawRows has drawn.
    static Sharp DrawSharp(const char* picture, const char* layer, const QRectF& bounds, const QRectF& area,
                           qreal ratio, const QColor& ground);

    const char* picture_;
    QColor ground_;
    // The size and pixel ratio that the sharp layers kept were drawn for.
    QSize drawnSize_;
    qreal drawnRatio_ = 0;
    std::vector<Sharp> sharp_;
    // The background, at a fraction of the device pixels it was drawn for;
    // none for a picture without layers.
    QImage background_;
    QSize backgroundPixels_;
    qreal backgroundRatio_ = 0;
    std::optional<Layers> layersUnderway_;
    std::optional<Background> backgroundUnderway_;
    // Started by a paint at a size other than the kept one: when it fires,
    // the size has rested, and what is kept is drawn for it.
    QTimer rest_;
};
