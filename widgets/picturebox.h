// SPDX-License-Identifier: GPL-3.0-or-later
// picturebox : an area that shows one of the program's SVG pictures stretched
// to the area, without keeping its aspect ratio, drawn once for the size it
// is shown at and copied at every paint. A picture with layers (pictures.h)
// keeps its soft background drawn at half the size shown (a small area
// whole) and scaled smoothly, and each sharp layer drawn at the screen's
// pixel ratio over its own bounds: what the shown size needs, never a copy of
// the whole area at full size. A picture without layers is kept whole, sharp.
// While the size changes (a splitter dragged) what is kept is scaled to it;
// once the size rests it is drawn again for it. The first sharp layer (the
// title's lettering, most of the drawing's cost) is drawn by two threads, a
// band of rows each, while the main one draws the rest too: the same pixels
// sooner.
#pragma once

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <vector>

class PictureBox : public QWidget {
public:
    //  picture : one of the resource paths of pictures.h
    //  ground  : what shows where the picture is transparent, or if it fails to load
    PictureBox(const char* picture, const QColor& ground, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A sharp layer (or the whole picture) on whole device pixels over its
    // bounds, and where it stands in the area when drawn for drawnSize_.
    struct Sharp {
        QImage image;
        QRectF place;
    };

    // Draws what is kept, for the area's present size and pixel ratio.
    void Draw();
    //  layer  : one of SharpLayers, or nullptr for the whole picture
    //  bounds : where it falls in the area
    //  ratio  : the device pixel ratio it is drawn for
    //  fromRow, toRow : the band of the image's rows drawn; the image holds only these
    // A layer may be drawn on any thread; the whole picture on the main one.
    static Sharp DrawSharp(const char* picture, const char* layer, const QRectF& bounds, const QRectF& area,
                           qreal ratio, const QColor& ground, int fromRow = 0, int toRow = INT_MAX);
    // One image of a band of rows and the band below it.
    static Sharp Stacked(const Sharp& top, const Sharp& bottom);

    const char* picture_;
    QColor ground_;
    // The size and pixel ratio that what is kept was drawn for.
    QSize drawnSize_;
    qreal drawnRatio_ = 0;
    // The background over the whole area, at a fraction of its device pixels;
    // none for a picture without layers.
    QImage background_;
    std::vector<Sharp> sharp_;
    // Started by a paint at a size other than the kept one: when it fires,
    // the size has rested, and what is kept is drawn for it.
    QTimer rest_;
};
