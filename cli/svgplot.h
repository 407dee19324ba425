// SPDX-License-Identifier: GPL-3.0-or-later
// svgplot : SVG pictures of a test point for the instructor — the oscilloscope
// screen as the window draws it, and the harmonic amplitudes.
#pragma once

#include "engine/real.h"
#include "engine/waveform.h"
#include "cli/picture.h"

#include <cstdint>
#include <string>
#include <vector>

struct ScreenScale {
    int ampl = 2;   // vertical track bar position p, 1 .. 4: 50·p px per volt
    int time = 1;   // horizontal track bar position q, 1 .. 5: q px per sample
};

// What one division stands for at a scale, as the pictures and the report
// caption it: "1 дел = 0,2 В по вертикали, 125 мкс по горизонтали".
std::string ScaleText(ScreenScale scale);

// The oscilloscope screen of engine/screen.h (598 × 487 px, its graticule,
// baseline 250) with 601 samples of w from start, every position truncated as
// on the real screen.
//  caption : written along the bottom of the screen with the scale; none when empty
//  width   : the picture's displayed width in px (the drawing scales to it)
//  trace   : the trace's width in the screen's pixels, for paper; 0 keeps it
//            one pixel of the display at any size
// A mark at the left edge shows where 0 V is, with the words «0 В» unless
// zeroWords is false (a PDF writes them as text of its own: in a picture
// drawn that small they would become outlines).
Picture ScreenPicture(const Waveform& w, std::int32_t start, ScreenScale scale, const std::string& caption,
                      int width = 598, double trace = 0, bool zeroWords = true);
std::string ScreenSvg(const Waveform& w, std::int32_t start, ScreenScale scale, const std::string& caption,
                      int width = 598, double trace = 0, bool zeroWords = true);

// The picture as an SVG document, shownWidth pixels wide.
std::string PictureSvg(const Picture& picture);

// The harmonics of w for k = 0 .. kMax on the 100 Hz grid, each multiplied by
// scale: the constant term |a0/2| and the amplitudes √(a_k² + b_k²) in volts,
// or with decibels their levels as the level meter reckons them (0 dB for a
// mean square of 1 V²): 20·lg|a0/2| and 10·lg(A²/2), −inf for nothing. The
// levels' powers add up to the mean square of the scaled w.
std::vector<double> HarmonicValues(const Waveform& w, int kMax, bool decibels, Real scale = 1);

// The level meter shows whole hundredths of a dB: a set of components whose
// powers, all together, change its reading of the whole by less than half of
// that, 0,005 dB, is below what it can tell from nothing. Given levels as
// HarmonicValues gives them in dB, returns the highest level L such that the
// components at L or below form such a set (the smallest first, as many as fit,
// never part of a group of equal levels); −inf when not even the smallest fits.
double MeterFloor(const std::vector<double>& levels);

// Bar chart of HarmonicValues, the constant term (0 Hz) in a colour of its
// own, with Russian axis labels and ticks at round values; levels are drawn
// over the 100 dB below the highest.
//  note       : a line under the caption saying what run and scale the bars show; none when empty
//  meterFloor : with decibels, the bars at or below MeterFloor are left out, and a
//               dashed line and a line of text say where that floor is and why
std::string SpectrumSvg(const Waveform& w, int kMax, const std::string& caption, bool decibels = false,
                        Real scale = 1, const std::string& note = {}, bool meterFloor = false);

// Escapes &, <, > and quotes for SVG and HTML text, and puts U+FFFD for what
// XML may not hold: control characters other than tab and line ends, and
// bytes that are not UTF-8.
std::string XmlEscape(const std::string& text);

// value as the program shows numbers to a Russian reader: the shortest digits
// that give it back, with a decimal comma ("999,5", "3400").
std::string DecimalComma(Real value);
