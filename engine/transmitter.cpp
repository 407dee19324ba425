// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/transmitter.h"

#include "engine/waveform.h"

#include <cmath>

namespace {

// sin((n × ω) × SamplePeriod) for n = 0 .. 1599, each as the formula gives it.
void LiteralSine(Real omega, Waveform& out)
{
    for (int n = 0; n < WindowSamples; ++n)
        out[n] = std::sin((static_cast<Real>(n) * omega) * SamplePeriod) * 1.0L;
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

// The same sine for any ω from 80 sine/cosine pairs instead of 1600 sines:
// n = 40·m + j, sin(α_m + β_j) = sin α_m cos β_j + cos α_m sin β_j.
// The angles differ from the formula's rounded product by ~1e-17 rad at most.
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
}

}  // namespace

void FormSampledSignals()
{
    for (int n = 0; n < WindowSamples; ++n) {
        chan3Source[n] = (n % 400 <= 165) ? 1 : 0;
        samplePulses[n] = (n % 20 <= 1) ? 1 : 0;
        // Channels 1 and 2 are raised by 1 so that their pulses lie between 0 and 2.
        chan1Pam[n] = (chan1Source[n] + 1) * samplePulses[n];
        chan2Pam[n] = (chan2Source[n] + 1) * samplePulses[n];
        chan3Pam[n] = chan3Source[n] * samplePulses[n];
    }
}

void FormChannelSignals(Real omega1)
{
    const Waveform& sine500 = Sine500();
    if (omega1 == Omega500)
        std::copy(sine500.begin(), sine500.begin() + WindowSamples, chan1Source.begin());
    else
        FastSine(omega1, chan1Source);
    std::copy(sine500.begin(), sine500.begin() + WindowSamples, chan2Source.begin());
    FormSampledSignals();
}

void LiteralFormChannelSignals(Real omega1)
{
    LiteralSine(omega1, chan1Source);
    LiteralSine(Omega500, chan2Source);
    FormSampledSignals();
}

void Multiplex()
{
    for (int frame = 0; frame < WindowSamples / 20; ++frame) {
        for (int j = 0; j <= 4; ++j) {
            const int n = 20 * frame + j;
            lineIn[n] = chan1Pam[n];
            lineIn[n + 5] = chan2Pam[n];
            lineIn[n + 10] = chan3Pam[n];
            lineIn[n + 15] = samplePulses[n];
        }
    }
}
