// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/receiver.h"

#include "engine/runsink.h"
#include "engine/fourier.h"
#include "engine/waveform.h"

#include <cmath>

// Each 20-sample frame gives its first five slots to the three channels, which read lineOut 0, 5
// and 10 samples further on, all shifted by s; slots 5 .. 19 stay zero, and only samples 0 .. 1599
// are written.
void GateChannels(const Waveform& lineOut, SyncOffset s, const ChannelBuffers& gates)
{
    Waveform &chan1Gate = gates.chan1, &chan2Gate = gates.chan2, &chan3Gate = gates.chan3;
    for (int frame = 0; frame < WindowSamples / 20; ++frame) {
        for (int j = 0; j < 20; ++j) {
            const int n = 20 * frame + j;
            // The test takes n + 15 + s for every slot of the frame: with s = 3 the last frame
            // starts at n = 1580, and slots 2 .. 19 (n ≥ 1582) are cleared.
            if (n + 15 + s > WindowSamples - 1) {
                // The last frame's slots reach past the window. These samples
                // are cleared rather than left from an earlier run, so that the
                // same settings always give the same reading.
                chan1Gate[n] = chan2Gate[n] = chan3Gate[n] = 0;
            } else if (j <= 4) {
                chan1Gate[n] = lineOut[n + s];
                chan2Gate[n] = lineOut[n + 5 + s];
                chan3Gate[n] = lineOut[n + 10 + s];
            } else {
                chan1Gate[n] = chan2Gate[n] = chan3Gate[n] = 0;
            }
        }
    }
}

void FilterChannels(const ChannelBuffers& gates, const ChannelBuffers& outputs, FilterGains gains,
                    StageProgress& progress)
{
    Real a0[3];
    for (int c = 0; c < 3; ++c)
        a0[c] = FourierCoefficient(gates[c]);
    progress.Done(1, 3);
    Real a[3][FilterHarmonics + 1], b[3][FilterHarmonics + 1];
    for (int c = 0; c < 3; ++c)
        AnalyseWindow(gates[c], FilterHarmonics, a[c], b[c]);
    progress.Done(3, 3);
    // Every harmonic 1 .. FilterHarmonics is scaled by gains.harmonic and the constant by
    // gains.dc; no harmonic above FilterHarmonics reaches the output.
    for (int c = 0; c < 3; ++c) {
        for (int k = 1; k <= FilterHarmonics; ++k) {
            a[c][k] *= gains.harmonic;
            b[c][k] *= gains.harmonic;
        }
        // Resynthesise fills outputs[c] for samples 0 .. 1599 only.
        Resynthesise(a0[c] * gains.dc, a[c], b[c], FilterHarmonics, outputs[c]);
    }
}

void LiteralFilterChannels(const ChannelBuffers& gates, const ChannelBuffers& outputs, FilterGains gains,
                           StageProgress& progress)
{
    const Real dcGain = gains.dc, harmonicGain = gains.harmonic;
    // Static, so the six buffers are not on the stack; slot 2c holds channel c's cosine products
    // and slot 2c + 1 its sine products.
    static Waveform products[6];
    Real a0[3], a[3][FilterHarmonics + 1], b[3][FilterHarmonics + 1];
    for (int c = 0; c < 3; ++c)
        a0[c] = (TrapezoidIntegral(gates[c], WindowSamples - 1) * 2) * InvWindow;
    progress.Done(1, 3);
    for (int k = 1; k <= FilterHarmonics; ++k) {
        for (int n = 0; n < WindowSamples; ++n) {
            const Real theta = HarmonicPhase(k, n);
            // Each cosine and sine of θ(k, n) is computed once and then used by all three
            // channels.
            const Real cosine = std::cos(theta), sine = std::sin(theta);
            for (int c = 0; c < 3; ++c) {
                products[2 * c][n] = cosine * gates[c][n];
                products[2 * c + 1][n] = sine * gates[c][n];
            }
        }
        for (int c = 0; c < 3; ++c) {
            a[c][k] = FourierCoefficient(products[2 * c]);
            b[c][k] = FourierCoefficient(products[2 * c + 1]);
        }
    }
    progress.Done(3, 3);
    // Each output sample recomputes θ(k, n) and its cosine and sine for every harmonic, once for
    // each channel.
    for (int n = 0; n < WindowSamples; ++n) {
        for (int c = 0; c < 3; ++c) {
            Real o = a0[c] * dcGain;
            for (int k = 1; k <= FilterHarmonics; ++k) {
                const Real theta = HarmonicPhase(k, n);
                o += (a[c][k] * harmonicGain) * std::cos(theta);
                o += (b[c][k] * harmonicGain) * std::sin(theta);
            }
            outputs[c][n] = o;
        }
    }
}
