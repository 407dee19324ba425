// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/svgplot.h"

#include "engine/fourier.h"
#include "engine/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The picture shows the screen as on a display 768 pixels high or taller.
constexpr int Baseline = ScreenBaseline(TallDisplay);

// Every argument reaches snprintf as a double, whole-number sizes included, so each conversion in
// fmt must be a floating one (%f or %g) and fmt may use at most four. Output longer than 159
// characters is cut short.
std::string Format(const char* fmt, double a, double b = 0, double c = 0, double d = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    return text;
}

// The screen's graticule, each line cut where the screen ends and centred on
// its pixel column or row.
std::string Grid()
{
    std::string svg = "<g stroke=\"#c0c0c0\" stroke-width=\"1\" shape-rendering=\"crispEdges\">";
    for (const GridLine& line : Graticule()) {
        const int length = ShownLength(line);
        if (length == 0)
            continue;
        // Adding half a pixel centres each one-pixel stroke on its column or row, so crispEdges
        // draws it on exactly one pixel.
        const double at = line.at + 0.5;
        if (line.vertical)
            svg += Format("<line x1=\"%.1f\" y1=\"0\" x2=\"%.1f\" y2=\"%.0f\"/>", at, at, length);
        else
            svg += Format("<line x1=\"0\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\"/>", at, length, at);
    }
    return svg + "</g>";
}

}  // namespace

std::string XmlEscape(const std::string& text)
{
    std::string out;
    // Bytes are copied one at a time, so UTF-8 text such as the Russian captions passes through
    // unchanged.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Integer division sets the height: a width of 300 gives 300·487/598 = 244 px, while the viewBox
// stays the full screen.
std::string ScreenSvg(const Waveform& w, std::int32_t start, ScreenScale scale,
                      const std::string& caption, int width)
{
    // The picture is the screen itself: its viewport clips the trace exactly as
    // the bitmap does (a value of 2 at p = 4 leaves the top, q = 5 the right edge).
    const int height = width * ScreenHeight / ScreenWidth;
    std::string svg = Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                             "viewBox=\"0 0 %.0f %.0f\" font-family=\"Arial, Liberation Sans, sans-serif\">",
                             width, height, ScreenWidth, ScreenHeight);
    svg += Format("<rect width=\"%.0f\" height=\"%.0f\" fill=\"white\" stroke=\"black\"/>", ScreenWidth,
                  ScreenHeight);
    svg += Grid();
    // The same points as the screen: from the baseline at x = 0, then the
    // trace's samples where TracePoint puts them.
    svg += Format("<polyline fill=\"none\" stroke=\"black\" stroke-width=\"1\" points=\"0.5,%.1f", Baseline + 0.5);
    // The bound stops at the buffer's end even when start + TracePoints would run past it.
    for (std::int32_t i = start; i < std::min(start + TracePoints, BufferSamples); ++i) {
        const ScreenPoint at = TracePoint(i - start, w[i], scale.ampl, scale.time, Baseline);
        svg += Format(" %.1f,%.1f", at.x + 0.5, at.y + 0.5);
        // The first point beyond the right edge is still added, so the last segment reaches the
        // edge and the viewport clips it there.
        if (at.x > ScreenWidth)
            break;
    }
    svg += "\"/>";
    if (!caption.empty()) {
        const double volts = double(DivisionVolts(scale.ampl));
        const double micros = double(DivisionMicroseconds(scale.time));
        svg += "<title>" + XmlEscape(caption) + "</title>";
        // A white band 34 px high at the bottom (y = 452 on a 487 px screen) hides the trace and
        // grid behind the two caption lines, whose baselines fall at 465 and 480.
        svg += Format("<rect x=\"1\" y=\"%.0f\" width=\"%.0f\" height=\"34\" fill=\"white\"/>",
                      ScreenHeight - 35, ScreenWidth - 2);
        svg += Format("<text x=\"4\" y=\"%.0f\" font-size=\"11\">", ScreenHeight - 22) + XmlEscape(caption) +
               "</text>";
        svg += Format("<text x=\"4\" y=\"%.0f\" font-size=\"11\">1 дел = %.3g В по вертикали, %.4g мкс по "
                      "горизонтали</text>", ScreenHeight - 7, volts, micros);
    }
    return svg + "</svg>";
}

std::string SpectrumSvg(const Waveform& w, int kMax, const std::string& caption)
{
    // kMax must not exceed MaxHarmonic, or AnalyseWindow would write past these arrays.
    Real a[MaxHarmonic + 1], b[MaxHarmonic + 1];
    AnalyseWindow(w, kMax, a, b);
    const Real dc = std::fabs(FourierCoefficient(w) * 0.5L);
    Real top = dc;
    for (int k = 1; k <= kMax; ++k)
        top = std::max(top, std::hypot(a[k], b[k]));
    // When every amplitude is zero, top becomes 1 so the divisions below stay finite; each bar
    // then has height 0 and is skipped.
    if (top == 0)
        top = 1;
    constexpr int Left = 60, Right = 20, Top = 30, Plot = 300, Width = 900;
    // The 820 px between the axes are shared by kMax + 1 bars: kMax = 40 gives 20 px per bar.
    const double barWidth = double(Width - Left - Right) / (kMax + 1);
    std::string svg = Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                             "font-family=\"Arial, Liberation Sans, sans-serif\" font-size=\"13\">",
                             Width, Top + Plot + 50);
    svg += "<text x=\"" + std::to_string(Left) + "\" y=\"18\">" + XmlEscape(caption) + "</text>";
    svg += Format("<line x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\" stroke=\"black\"/>", Left, Top + Plot,
                  Width - Right, Top + Plot);
    svg += Format("<line x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\" stroke=\"black\"/>", Left, Top, Left,
                  Top + Plot);
    svg += "<g fill=\"#1f4e9c\">";
    for (int k = 0; k <= kMax; ++k) {
        const Real amplitude = k == 0 ? dc : std::hypot(a[k], b[k]);
        const double h = double(amplitude / top) * Plot;
        // Bars shorter than 0.05 px are left out rather than drawn as slivers.
        if (h >= 0.05)
            svg += Format("<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>", Left + k * barWidth,
                          Top + Plot - h, std::max(barWidth * 0.8, 0.6), h);
    }
    svg += "</g>";
    for (int tick = 0; tick <= 4; ++tick) {
        // Harmonic k is labelled k·0.1 kHz, and a tick's x is the left edge of that harmonic's
        // slot. With kMax = 40, ticks 0 to 4 kHz fall at x = 60, 260, 460, 660 and 860.
        const double kHz = kMax * 0.1 * tick / 4;
        svg += Format("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">%.4g</text>",
                      Left + kHz * 10 * barWidth, Top + Plot + 18, kHz);
        // The amplitude scale runs from 0 to top in quarters. Adding 4 px lowers each label's
        // baseline so the text sits level with its grid height.
        svg += Format("<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">%.3g</text>", Left - 6,
                      Top + Plot - Plot * tick / 4.0 + 4, double(top) * tick / 4);
    }
    svg += Format("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"middle\">Частота, кГц</text>",
                  (Left + Width - Right) / 2.0, Top + Plot + 40);
    svg += Format("<text transform=\"translate(16 %.0f) rotate(-90)\" text-anchor=\"middle\">Амплитуда, В</text>",
                  Top + Plot / 2.0);
    return svg + "</svg>";
}
