// SPDX-License-Identifier: GPL-3.0-or-later
// fourier : analysis and resynthesis of a waveform on the window's harmonic
// grid of 100 Hz, by a long-double real FFT of length 1600.
// The harmonic phase θ(k, n) = 2π·k·n/1600 up to rounding, so the trapezoid-
// weighted window integral of x·cos θ and x·sin θ is one real DFT of the
// weighted samples. Results agree with the literal sums to ~1e-17.
#pragma once

#include "engine/waveform.h"

inline constexpr int MaxHarmonic = WindowSamples / 2;   // 800, 80 kHz

// Makes the transforms' plans and arrays now (some milliseconds and about a
// megabyte), so that no run has to: the program calls it when it opens the
// first instrument. A run made before makes them itself.
void PrepareTransforms();

// Fourier coefficients of x by the window's convention, for k = 1 .. kMax
// (kMax ≤ 800): a[k] = (2/T)∫x cos θ, b[k] = (2/T)∫x sin θ. a[0], b[0] are not set.
void AnalyseWindow(const Waveform& x, int kMax, Real* a, Real* b);

// out[n] = c0 + Σ_{k=1..kMax} (A[k] cos θ(k, n) + B[k] sin θ(k, n)) for
// n = 0 .. 1599; out[1600] is not written. At k = 800, sin θ vanishes and B[800] is unused.
void Resynthesise(Real c0, const Real* A, const Real* B, int kMax, Waveform& out);
