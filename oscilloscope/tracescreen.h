// SPDX-License-Identifier: GPL-3.0-or-later
// tracescreen : the oscilloscope's screen — an off-screen image on which the
// graticule (Setka) and one test point's trace (DrawTrace) are drawn with
// move-to / line-to semantics: a line covers its first point and not its last,
// everything outside the image is clipped, and the pen colour carries over
// from one drawing to the next.
#pragma once

#include "engine/screen.h"
#include "engine/waveform.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

class TraceScreen {
public:
    // The geometry of engine/screen.h, which the answer key's pictures share.
    static constexpr int Width = ScreenWidth;
    static constexpr int Height = ScreenHeight;
    static constexpr int Division = ScreenDivision;   // graticule pitch, pixels ("дел")
    static constexpr int TracePoints = ::TracePoints; // samples start .. start + 600

    static constexpr QRgb White = 0xFFFFFFFF;
    static constexpr QRgb Silver = 0xFFC0C0C0;
    static constexpr QRgb Black = 0xFF000000;

    // The zero line: 200 on screens less than 768 pixels high, 250 otherwise.
    //  screenHeight : height of the whole screen, pixels
    static int Baseline(int screenHeight) { return ScreenBaseline(screenHeight); }

    // Null until the first Setka creates it.
    const QImage& Image() const { return image_; }
    QRgb PenColor() const { return pen_; }

    // Clears the image (its outline in the current pen colour) and draws the
    // silver graticule; the pen stays silver.
    void Setka();

    // A fresh graticule, then samples start .. start + 600 of w as a black
    // polyline from (0, baseline).
    //  start    : first sample, start + 600 ≤ 1600
    //  p        : amplitude scale 1 .. 4, 50·p pixels per volt
    //  q        : time scale 1 .. 5, pixels per sample
    //  baseline : y of the zero line, pixels
    void DrawTrace(const Waveform& w, int start, int p, int q, int baseline);

    // The canvas: a line from the pen position to (x, y) covers its first
    // point and not its last, in the pen colour; the pen then stands at (x, y).
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void SetPenColor(QRgb color) { pen_ = color; }

private:
    void Segment(QPoint from, QPoint to);
    void Plot(int x, int y);

    QImage image_;
    QRgb pen_ = Black;   // a fresh canvas draws with a black pen
    QPoint penPos_;
};
