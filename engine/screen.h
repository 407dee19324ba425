// SPDX-License-Identifier: GPL-3.0-or-later
// screen : the oscilloscope screen's geometry — size, graticule, zero line and
// scales — for everything that draws it. Positions are pixels of the 598 × 487
// screen, x to the right and y down from its top left corner; values are volts.
#pragma once

#include "engine/real.h"
#include "engine/waveform.h"

#include <algorithm>
#include <array>
#include <numeric>

inline constexpr int ScreenWidth = 598;
inline constexpr int ScreenHeight = 487;
inline constexpr int ScreenDivision = 20;   // graticule pitch, pixels ("дел")
// A trace is 601 samples: its first sample .. first + 600.
inline constexpr int TracePoints = 601;

// The zero line's y: 200 on displays less than 768 pixels high, 250 otherwise.
//  displayHeight : height of the whole display the program runs on, pixels
inline constexpr int TallDisplay = 768;
constexpr int ScreenBaseline(int displayHeight)
{
    return displayHeight < TallDisplay ? 200 : 250;
}

// One graticule line as it is drawn, from the screen's left or top edge; the
// screen clips what lies beyond it.
struct GridLine {
    bool vertical;   // x = at from y = 0 down; otherwise y = at from x = 0 across
    int at;          // pixels from the left (vertical) or top (horizontal) edge
    int length;      // pixels
};

// The graticule in drawing order: for i = 1 .. 30 a vertical line at x = 20·i
// and, for i ≤ 23, a horizontal one at y = 20·i, each 600 pixels long. On the
// screen 29 columns (x = 20 .. 580) and 23 rows (y = 20 .. 460) show.
inline constexpr int GridVerticals = 30;
inline constexpr int GridHorizontals = 23;
inline constexpr int GridLength = 600;
constexpr std::array<GridLine, GridVerticals + GridHorizontals> Graticule()
{
    std::array<GridLine, GridVerticals + GridHorizontals> lines{};
    int n = 0;
    for (int i = 1; i <= GridVerticals; ++i) {
        lines[n++] = {true, ScreenDivision * i, GridLength};
        if (i <= GridHorizontals)
            lines[n++] = {false, ScreenDivision * i, GridLength};
    }
    return lines;
}

// How many pixels of a graticule line fall on the screen; 0 when it lies beyond.
constexpr int ShownLength(GridLine line)
{
    const int across = line.vertical ? ScreenWidth : ScreenHeight;
    const int along = line.vertical ? ScreenHeight : ScreenWidth;
    return line.at < across ? std::min(line.length, along) : 0;
}

// The track bars: amplitude scale p and time scale q.
inline constexpr int MinAmplitudeScale = 1, MaxAmplitudeScale = 4;
inline constexpr int MinTimeScale = 1, MaxTimeScale = 5;

// Vertical scale: 50·p pixels per volt.
//  p : amplitude scale 1 .. 4
constexpr Real PixelsPerVolt(int p)
{
    return 50 * p;
}

// Every amplitude scale's pixel edges fall on the grid the transmitter keeps
// its samples exact on (PixelEdgesPerVolt).
constexpr bool PixelEdgesOnGrid()
{
    int edges = 1;
    for (int p = MinAmplitudeScale; p <= MaxAmplitudeScale; ++p)
        edges = std::lcm(edges, static_cast<int>(PixelsPerVolt(p)));
    return edges == PixelEdgesPerVolt;
}
static_assert(PixelEdgesOnGrid());

// Horizontal scale: q pixels per sample.
//  q : time scale 1 .. 5
constexpr int PixelsPerSample(int q)
{
    return q;
}

// What one division stands for, for the scale captions: 0.4/p volts and
// 125/q microseconds (q pixels per sample, 6.25 µs per sample).
constexpr Real DivisionVolts(int p)
{
    return ScreenDivision / PixelsPerVolt(p);
}
constexpr Real DivisionMicroseconds(int q)
{
    return Real(ScreenDivision) / PixelsPerSample(q) * (SamplePeriod * 1e6L);
}

struct ScreenPoint {
    int x, y;   // pixels
};

// Where sample k of a trace stands: x = k·q, y = baseline − Y(50·p·value)
// (the rise truncated toward zero).
//  k        : 0 .. 600, samples after the trace's first
//  value    : the sample, volts
//  p, q     : amplitude scale 1 .. 4, time scale 1 .. 5
//  baseline : y of the zero line, pixels
inline ScreenPoint TracePoint(int k, Real value, int p, int q, int baseline)
{
    return {k * PixelsPerSample(q), baseline - Y(PixelsPerVolt(p) * value)};
}
