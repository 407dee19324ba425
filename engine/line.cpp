// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/line.h"

#include "engine/runsink.h"
#include "engine/fourier.h"
#include "engine/waveform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// H_k for k = 1 .. 800, each by its formula, once for the whole program.
const std::array<Real, MaxHarmonic + 1>& Attenuation()
{
    static const std::array<Real, MaxHarmonic + 1> table = [] {
        std::array<Real, MaxHarmonic + 1> h{};
        for (int k = 1; k <= MaxHarmonic; ++k)
            h[k] = AttenuationFactor(k);
        return h;
    }();
    return table;
}
[[maybe_unused]] const auto& attenuationAtStartUp = Attenuation();

}  // namespace

void CopyLine(const Waveform& lineIn, Waveform& lineOut)
{
    lineOut = lineIn;
}

Real AttenuationFactor(int k)
{
    const Real x = static_cast<Real>(k) * 100 * 0.001L;   // frequency in kHz
    if (k <= 100)
        return 1.04713L * std::exp(0.01796L * std::log(x));
    return ((static_cast<Real>(k) * 0.00136L) * 100) * 0.001L + 1.079L;
}

void LinearLine(const Waveform& lineIn, Waveform& lineOut, StageProgress& progress)
{
    const Real a0 = FourierCoefficient(lineIn);
    Real a[MaxHarmonic + 1], b[MaxHarmonic + 1];
    AnalyseWindow(lineIn, MaxHarmonic, a, b);
    progress.Done(1, 4);
    progress.Done(2, 4);
    // Cosine terms enter at half weight, sine terms at full weight; the
    // constant term a0/2 is not attenuated.
    const auto& h = Attenuation();
    for (int k = 1; k <= MaxHarmonic; ++k) {
        a[k] = (0.5L * a[k]) / h[k];
        b[k] = b[k] / h[k];
    }
    Resynthesise(a0 * 0.5L, a, b, MaxHarmonic, lineOut);
    progress.Done(3, 4);
    progress.Done(4, 4);
}

void NonlinearLine(const Waveform& lineIn, Waveform& lineOut)
{
    for (int n = 0; n < WindowSamples; ++n) {
        const Real x = lineIn[n];
        if (x == 0) {
            lineOut[n] = 0;
        } else {
            // The cube is formed as e^(3 ln x), which exists for x > 0; the
            // group signal is never negative, but a negative sample gets x³.
            const Real cube = x > 0 ? std::exp(3 * std::log(x)) : x * x * x;
            lineOut[n] = (x * x * 0.1L + cube * (-0.09L)) + 0.9L * x;
        }
    }
}

void LiteralLinearLine(const Waveform& lineIn, Waveform& lineOut, StageProgress& progress)
{
    static Waveform p, q;   // the cosine and sine products
    const Real a0 = FourierCoefficient(lineIn);
    Real a[MaxHarmonic + 1], b[MaxHarmonic + 1];
    for (int k = 1; k <= MaxHarmonic; ++k) {
        for (int n = 0; n < WindowSamples; ++n) {
            const Real theta = HarmonicPhase(k, n);
            p[n] = std::cos(theta) * lineIn[n];
            q[n] = std::sin(theta) * lineIn[n];
        }
        if (k == 400)
            progress.Done(1, 4);
        a[k] = FourierCoefficient(p);
        b[k] = FourierCoefficient(q);
    }
    progress.Done(2, 4);
    const auto& h = Attenuation();
    for (int n = 0; n < WindowSamples; ++n) {
        Real y = a0 * 0.5L;
        for (int k = 1; k <= MaxHarmonic; ++k) {
            const Real theta = HarmonicPhase(k, n);
            y = (y + std::cos(theta) * (0.5L * a[k] / h[k])) + std::sin(theta) * (b[k] / h[k]);
        }
        lineOut[n] = y;
        if (n == 500)
            progress.Done(3, 4);
        if (n == 1100)
            progress.Done(4, 4);
    }
}
