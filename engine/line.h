// SPDX-License-Identifier: GPL-3.0-or-later
// line : the line models between lineIn (test point 8) and lineOut (test point 9).
#pragma once

#include "engine/waveform.h"

class StageProgress;

// Line types as the line lists number their items; -1 while none is chosen.
enum LineType : int { NoLineChosen = -1, IdealLine = 0, LinearDistortion = 1,
                      NonlinearDistortion = 2, BlankLine = 3 };
// The line type of a line list's item index: NoLineChosen for no item (-1)
// or an index beyond the list.
constexpr LineType LineTypeOfItem(int index)
{
    return index >= IdealLine && index <= BlankLine ? LineType(index) : NoLineChosen;
}
// The lines a student measures on: every choice but the blank one.
inline constexpr LineType measuredLines[] = {IdealLine, LinearDistortion, NonlinearDistortion};

// Ideal line: lineOut becomes a copy of all 1601 samples of lineIn.
void CopyLine(const Waveform& lineIn, Waveform& lineOut);

// Attenuation factor H_k of harmonic k (1 .. 800) of the linear-distortion line:
// 1.04713·x^0.01796 up to 10 kHz, 1.079 + 0.00136·x above, x in kHz.
Real AttenuationFactor(int k);

// Line with linear distortions: analysis into harmonics 1 .. 800 of 100 Hz,
// each divided by H_k (cosine terms at half weight), resynthesis into
// lineOut 0 .. 1599. Reports each quarter of its work done: the analysis
// half done and done, the resynthesis half done and done.
void LinearLine(const Waveform& lineIn, Waveform& lineOut, StageProgress& progress);

// Line with nonlinear distortions: 0.9x + 0.1x² − 0.09x³ per sample (x ≥ 0),
// samples 0 .. 1599.
void NonlinearLine(const Waveform& lineIn, Waveform& lineOut);

// The literal form of LinearLine: every cosine and sine of θ(k, n) by its
// formula, every coefficient by the window integral.
void LiteralLinearLine(const Waveform& lineIn, Waveform& lineOut, StageProgress& progress);
