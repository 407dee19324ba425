// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fourier.h"

#include <fftw3.h>

#include <algorithm>

namespace {

// One pair of plans and their arrays for the whole program. They are made
// once, before the first run (PrepareTransforms), so that no run allocates;
// FFTW_ESTIMATE keeps the chosen algorithm, and so every last digit, the same
// from run to run.
struct Transforms {
    long double* samples;
    fftwl_complex* spectrum;
    fftwl_plan forward;
    fftwl_plan backward;

    Transforms()
        : samples(fftwl_alloc_real(WindowSamples)),
          spectrum(fftwl_alloc_complex(MaxHarmonic + 1)),
          forward(fftwl_plan_dft_r2c_1d(WindowSamples, samples, spectrum, FFTW_ESTIMATE)),
          backward(fftwl_plan_dft_c2r_1d(WindowSamples, spectrum, samples, FFTW_ESTIMATE))
    {
    }
};

Transforms& Plans()
{
    static Transforms transforms;
    return transforms;
}

}  // namespace

void PrepareTransforms()
{
    Plans();
}

void AnalyseWindow(const Waveform& x, int kMax, Real* a, Real* b)
{
    Transforms& t = Plans();
    const int last = WindowSamples - 1;
    t.samples[0] = x[0] * 0.5L;
    std::copy(x.begin() + 1, x.begin() + last, t.samples + 1);
    t.samples[last] = x[last] * 0.5L;
    fftwl_execute(t.forward);
    // X_k = Σ w·x·e^{-iθ}: the real part is the cosine sum, minus the imaginary part the sine sum.
    for (int k = 1; k <= kMax; ++k) {
        a[k] = ((t.spectrum[k][0] * SamplePeriod) * 2) * InvWindow;
        b[k] = ((-t.spectrum[k][1] * SamplePeriod) * 2) * InvWindow;
    }
}

void Resynthesise(Real c0, const Real* A, const Real* B, int kMax, Waveform& out)
{
    Transforms& t = Plans();
    // The backward transform sums Y_0 + 2·Re Σ Y_k e^{iθ} + Y_800 (−1)^n, so
    // Y_k = (A_k − i·B_k)/2 gives A_k cos θ + B_k sin θ.
    t.spectrum[0][0] = c0;
    t.spectrum[0][1] = 0;
    for (int k = 1; k <= MaxHarmonic; ++k) {
        const bool used = k <= kMax;
        const bool nyquist = k == MaxHarmonic;
        t.spectrum[k][0] = !used ? 0 : nyquist ? A[k] : A[k] * 0.5L;
        t.spectrum[k][1] = (!used || nyquist) ? 0 : -B[k] * 0.5L;
    }
    fftwl_execute(t.backward);
    std::copy(t.samples, t.samples + WindowSamples, out.begin());
}
