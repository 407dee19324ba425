// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/transmitter.h"

#include <cmath>

namespace {

// Sample n of a channel's sine: sin((n × ω) × SamplePeriod) × 1.0, the
// products rounded in that order; 1.0 is the amplitude.
Real FormulaSine(Real omega, int n)
{
    return std::sin((static_cast<Real>(n) * omega) * SamplePeriod) * 1.0L;
}

// The sine for n = 0 .. 1599, each sample by the formula.
void LiteralSine(Real omega, Waveform& out)
{
    for (int n = 0; n < WindowSamples; ++n)
        out[n] = FormulaSine(omega, n);
}

// The 500 Hz sine of channel 2 (and of channel 1 in the level measurement)
// never changes: it is evaluated once, by the formula itself.
const Waveform& Sine500()
{
    static const Waveform table = [] {
        Waveform w{};
        LiteralSine(Omega500, w);
        return w;
    }();
    return table;
}
[[maybe_unused]] const Waveform& sine500AtStartUp = Sine500();

// A sample nearer than this to a pixel edge is taken from the formula. The
// angle sums below stay within 2.3e-17 of the formula's sine for every f1 a
// student can type, a fortieth of the margin.
constexpr Real EdgeMargin = 1e-15L;

// The same sine for any ω from 80 sine/cosine pairs instead of 1600 sines:
// n = 40·m + j, sin(α_m + β_j) = sin α_m cos β_j + cos α_m sin β_j.
// The angles differ from the formula's rounded product by ~1e-17 rad at most.
// That shows only at a pixel edge: where the formula gives exactly 1 (a peak
// on a sample) the sum gives 1 − 2⁻⁶⁴, drawn one pixel lower. So the samples
// near an edge are the formula's own; they are the zeros, peaks and halves of
// the sine that fall on a sample (none for most f1, 100 at most, for 2500 Hz).
// For every f1 a student can type, every other sample lies at least 7e-12
// from an edge, so its rows, its sampler's and the lines' after it are the
// formula's too.
void FastSine(Real omega, Waveform& out)
{
    constexpr int Block = 40;
    Real sinStep[Block], cosStep[Block];
    for (int j = 0; j < Block; ++j) {
        const Real beta = (static_cast<Real>(j) * omega) * SamplePeriod;
        sinStep[j] = std::sin(beta);
        cosStep[j] = std::cos(beta);
    }
    for (int base = 0; base < WindowSamples; base += Block) {
        const Real alpha = (static_cast<Real>(base) * omega) * SamplePeriod;
        const Real sinBase = std::sin(alpha), cosBase = std::cos(alpha);
        for (int j = 0; j < Block; ++j)
            out[base + j] = sinBase * cosStep[j] + cosBase * sinStep[j];
    }
    for (int n = 0; n < WindowSamples; ++n) {
        const Real edges = out[n] * PixelEdgesPerVolt;
        if (std::fabs(edges - std::rint(edges)) < EdgeMargin * PixelEdgesPerVolt)
            out[n] = FormulaSine(omega, n);
    }
}

}  // namespace

void FormSampledSignals(const ChannelSignals& s)
{
    for (int n = 0; n < WindowSamples; ++n) {
        s.chan3Source[n] = (n % 400 <= 165) ? 1 : 0;
        s.samplePulses[n] = (n % 20 <= 1) ? 1 : 0;
        // Channels 1 and 2 are raised by 1 so that their pulses lie between 0 and 2.
        s.chan1Pam[n] = (s.chan1Source[n] + 1) * s.samplePulses[n];
        s.chan2Pam[n] = (s.chan2Source[n] + 1) * s.samplePulses[n];
        s.chan3Pam[n] = s.chan3Source[n] * s.samplePulses[n];
    }
}

void FormChannelSignals(Real omega1, const ChannelSignals& out)
{
    const Waveform& sine500 = Sine500();
    if (omega1 == Omega500)
        std::copy(sine500.begin(), sine500.begin() + WindowSamples, out.chan1Source.begin());
    else
        FastSine(omega1, out.chan1Source);
    std::copy(sine500.begin(), sine500.begin() + WindowSamples, out.chan2Source.begin());
    FormSampledSignals(out);
}

void LiteralFormChannelSignals(Real omega1, const ChannelSignals& out)
{
    LiteralSine(omega1, out.chan1Source);
    LiteralSine(Omega500, out.chan2Source);
    FormSampledSignals(out);
}

void Multiplex(const ChannelSignals& s, Waveform& lineIn)
{
    for (int frame = 0; frame < WindowSamples / 20; ++frame) {
        for (int j = 0; j <= 4; ++j) {
            const int n = 20 * frame + j;
            lineIn[n] = s.chan1Pam[n];
            lineIn[n + 5] = s.chan2Pam[n];
            lineIn[n + 10] = s.chan3Pam[n];
            lineIn[n + 15] = s.samplePulses[n];
        }
    }
}
