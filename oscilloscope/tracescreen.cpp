// SPDX-License-Identifier: GPL-3.0-or-later
// tracescreen : the graticule and the trace, pixel by pixel.
#include "oscilloscope/tracescreen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// n / d rounded to nearest, halves toward +∞; d > 0.
std::int64_t RoundDiv(std::int64_t n, std::int64_t d)
{
    const std::int64_t num = 2 * n + d, den = 2 * d;
    std::int64_t q = num / den;
    if (num % den != 0 && num < 0)
        --q;
    return q;
}

// The steps k of [0, steps) whose coordinate from + sign·k lies in [0, size).
void ClipSteps(int from, int sign, int size, std::int64_t& lo, std::int64_t& hi)
{
    if (sign > 0) {
        lo = std::max<std::int64_t>(lo, -std::int64_t(from));
        hi = std::min<std::int64_t>(hi, std::int64_t(size) - 1 - from);
    } else {
        lo = std::max<std::int64_t>(lo, std::int64_t(from) - (size - 1));
        hi = std::min<std::int64_t>(hi, from);
    }
}

}  // namespace

void TraceScreen::Setka()
{
    if (image_.isNull())
        image_ = QImage(Width, Height, QImage::Format_RGB32);
    // The fill is a polygon through the image's four corners: white inside,
    // outlined with whatever pen the last drawing left; only its top and left
    // edges fall on the image.
    image_.fill(White);
    const QPoint corners[] = {{0, 0}, {Width, 0}, {Width, Height}, {0, Height}, {0, 0}};
    for (int i = 0; i + 1 < int(std::size(corners)); ++i)
        Segment(corners[i], corners[i + 1]);

    // Each line drawn whole; the image clips what lies beyond it.
    pen_ = Silver;
    for (const GridLine& line : Graticule()) {
        if (line.vertical) {
            MoveTo(line.at, 0);
            LineTo(line.at, line.length);
        } else {
            MoveTo(0, line.at);
            LineTo(line.length, line.at);
        }
    }
}

void TraceScreen::DrawTrace(const Waveform& w, int start, int p, int q, int baseline)
{
    Setka();
    pen_ = Black;
    MoveTo(0, baseline);
    for (int k = 0; k < TracePoints; ++k) {
        const ScreenPoint at = TracePoint(k, w[start + k], p, q, baseline);
        LineTo(at.x, at.y);
    }
}

void TraceScreen::MoveTo(int x, int y)
{
    penPos_ = {x, y};
}

void TraceScreen::LineTo(int x, int y)
{
    Segment(penPos_, {x, y});
    penPos_ = {x, y};
}

// One pixel per step along the longer axis, from a up to but not including b;
// the other coordinate is rounded to the nearest pixel. Only the steps that
// land on the image are visited, so a far-off end costs nothing.
void TraceScreen::Segment(QPoint a, QPoint b)
{
    const std::int64_t dx = std::int64_t(b.x()) - a.x();
    const std::int64_t dy = std::int64_t(b.y()) - a.y();
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0 || image_.isNull())
        return;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int sign = (alongX ? dx : dy) > 0 ? 1 : -1;
    std::int64_t lo = 0, hi = steps - 1;
    ClipSteps(alongX ? a.x() : a.y(), sign, alongX ? Width : Height, lo, hi);
    for (std::int64_t k = lo; k <= hi; ++k) {
        const std::int64_t major = (alongX ? a.x() : a.y()) + sign * k;
        const std::int64_t minor = alongX ? a.y() + RoundDiv(dy * k, steps)
                                          : a.x() + RoundDiv(dx * k, steps);
        if (alongX)
            Plot(int(major), int(minor));
        else
            Plot(int(minor), int(major));
    }
}

void TraceScreen::Plot(int x, int y)
{
    if (x >= 0 && x < Width && y >= 0 && y < Height)
        image_.setPixel(x, y, pen_);
}
