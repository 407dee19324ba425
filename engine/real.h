// SPDX-License-Identifier: GPL-3.0-or-later
// real : the engine's number type and time base.
// Every sample, coefficient and intermediate result is an 80-bit extended real
// rounded to nearest; this header is the one place that chooses it.
#pragma once

#include <limits>

using Real = long double;
// WebAssembly has no 80-bit format: there long double is IEEE binary128
// (113-bit significand, in software), which the browser build accepts as the
// nearest it can get; its readings match, its samples agree to far better
// than 1e-13, and a trace pixel can differ only where a sample falls on a
// pixel edge and its last bit decides.
#if defined(__EMSCRIPTEN__)
static_assert(std::numeric_limits<Real>::digits == 113,
              "the browser build expects binary128 long double (113-bit significand)");
#else
static_assert(std::numeric_limits<Real>::digits == 64,
              "the engine needs the 80-bit extended format (64-bit significand)");
#endif

// Sample spacing in seconds: 160 000 samples per second.
inline constexpr Real SamplePeriod = 6.25e-6L;
// Samples 0 .. 1599 form the 10 ms analysis window; a buffer holds one more.
inline constexpr int WindowSamples = 1600;
inline constexpr int BufferSamples = 1601;
// The extended value nearest to 2π.
inline constexpr Real TwoPi = 6.283185307179586476925286766559005768L;
// 1/T, T = 1599 × SamplePeriod = 9.99375 ms: the product rounded, then the quotient.
inline constexpr Real InvWindow = 1.0L / (1599 * SamplePeriod);
// Where the oscilloscope's screen puts a pixel edge: a sample v is drawn
// Y(50·p·v) pixels from the zero line (p = 1 .. 4), and the samplers draw
// v + 1, so a row changes only where v crosses a multiple of 1/600
// (600 = lcm(50, 100, 150, 200); engine/screen.h holds it to the scales).
inline constexpr int PixelEdgesPerVolt = 600;
// Harmonic k of the analyses lies at 100·k Hz.
inline constexpr Real HarmonicBase = 100;
