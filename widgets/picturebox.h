// SPDX-License-Identifier: GPL-3.0-or-later
// picturebox : an area that shows one of the program's SVG pictures stretched
// to the area, without keeping its aspect ratio. The picture is drawn straight
// onto the window whenever the area is painted — at the screen's pixel ratio
// by the painter, and only at the size the area is shown — so no copy of it
// is kept (a maximized title picture would take some megabytes).
#pragma once

#include <QColor>
#include <QWidget>

class PictureBox : public QWidget {
public:
    //  picture : one of the resource paths of pictures.h
    //  ground  : what shows where the picture is transparent, or if it fails to load
    PictureBox(const char* picture, const QColor& ground, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const char* picture_;
    QColor ground_;
};
