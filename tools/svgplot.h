// SPDX-License-Identifier: GPL-3.0-or-later
// svgplot : SVG pictures of a test point for the instructor — the oscilloscope
// screen as the window draws it, and the harmonic amplitudes.
#pragma once

#include "engine/waveform.h"

#include <cstdint>
#include <string>

struct ScreenScale {
    int ampl = 2;   // vertical track bar position p, 1 .. 4: 50·p px per volt
    int time = 1;   // horizontal track bar position q, 1 .. 5: q px per sample
};

// The oscilloscope screen of engine/screen.h (598 × 487 px, its graticule,
// baseline 250) with 601 samples of w from start, every position truncated as
// on the real screen.
//  caption : written along the bottom of the screen; none when empty
//  width   : the picture's displayed width in px (the drawing scales to it)
std::string ScreenSvg(const Waveform& w, std::int32_t start, ScreenScale scale,
                      const std::string& caption, int width = 598);

// Bar chart of the harmonic amplitudes √(a_k² + b_k²) of w for k = 1 .. kMax
// (and the constant term a0/2 at 0 Hz), with Russian axis labels.
std::string SpectrumSvg(const Waveform& w, int kMax, const std::string& caption);

// Escapes &, <, > and quotes for SVG and HTML text.
std::string XmlEscape(const std::string& text);
