// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/runs.h"

#include "engine/frequency.h"
#include "engine/line.h"
#include "engine/receiver.h"
#include "engine/transmitter.h"
#include "engine/waveform.h"

#include <charconv>
#include <cmath>

const Kernels fastKernels{FormChannelSignals, LinearLine, FilterChannels};
const Kernels literalKernels{LiteralFormChannelSignals, LiteralLinearLine, LiteralFilterChannels};

CheckedFrequency CheckFrequency(std::string_view f1Text, std::string_view decimalSeparator)
{
    const std::optional<Real> parsed = ParseTypedNumber(f1Text, decimalSeparator);
    if (!parsed)
        return {0, std::string(BadFrequencyMessage) + std::string(f1Text)};
    Real f1 = *parsed;
    if (f1 >= 2200)
        f1 = std::trunc(f1 * 0.01L + 0.5L) * 100;
    if (f1 > 3400 || !(f1 >= 300))
        return {0, FrequencyRangeMessage};
    return {f1, {}};
}

namespace {

void ZeroReceiver(bool withLineAndGates)
{
    Waveform* const cleared[] = {&lineOut, &chan1Gate, &chan2Gate, &chan3Gate,
                                 &chan1Out, &chan2Out, &chan3Out};
    for (Waveform* w : cleared) {
        if (withLineAndGates || w == &chan1Out || w == &chan2Out || w == &chan3Out)
            w->fill(0);
    }
}

// The line stage shared by both runs; false for the blank choice, after
// which the runs clear the receiver in their own ways.
bool PassLine(int lineType, RunSink& sink, const Kernels& kernels)
{
    switch (lineType) {
    case IdealLine: CopyLine(); return true;
    case LinearDistortion: kernels.linearLine(sink); return true;
    case NonlinearDistortion: NonlinearLine(); return true;
    case BlankLine: return false;
    default: return true;   // nothing chosen: the receiver takes lineOut as it is
    }
}

}  // namespace

void RunOscilloscope(std::string_view f1Text, int lineType, std::int32_t syncOffset,
                     RunSink& sink, std::string_view decimalSeparator, const Kernels& kernels)
{
    if (f1Text.empty())
        return;
    const CheckedFrequency f1 = CheckFrequency(f1Text, decimalSeparator);
    if (!f1.refusal.empty()) {
        sink.Rejected(f1.refusal);
        return;
    }
    sink.Started();
    sink.Progress(1);
    kernels.formChannelSignals(TwoPi * f1.hertz);
    Multiplex();
    sink.Progress(2);
    if (!PassLine(lineType, sink, kernels)) {
        ZeroReceiver(true);
        sink.Progress(10);
        sink.Finished();
        return;
    }
    sink.Progress(7);
    GateChannels(syncOffset);
    chan1OutStart = Y(160000 / f1.hertz + 0.5L);
    kernels.filterChannels(oscilloscopeGains.dc, oscilloscopeGains.harmonic, sink);
    sink.Finished();
}

LevelReading MeasureLevel(LevelSettings settings, RunSink& sink, const Kernels& kernels)
{
    sink.Started();
    sink.Progress(1);
    kernels.formChannelSignals(Omega500);
    if (!settings.channel1On)
        chan1Pam.fill(0);
    if (!settings.channel3On) {
        samplePulses.fill(0);   // the sync pulses go with channel 3
        chan3Pam.fill(0);
    }
    if (!settings.channel2On)
        chan2Pam.fill(0);
    Multiplex();
    sink.Progress(2);
    if (!PassLine(settings.lineType, sink, kernels)) {
        ZeroReceiver(false);
        sink.Progress(10);
        sink.Finished();
        return {};
    }
    sink.Progress(7);
    GateChannels(settings.syncOffset);
    kernels.filterChannels(levelMeterGains.dc, levelMeterGains.harmonic, sink);

    for (int n = 0; n < WindowSamples; ++n)
        powerScratch[n] = chan2Out[n] * chan2Out[n];
    const Real energy = TrapezoidIntegral(powerScratch, WindowSamples - 1);
    LevelReading reading;
    if (energy != 0) {
        const Real level = std::log(energy * InvWindow) * (10 / std::log(10.0L));
        reading.hasSignal = true;
        reading.levelDb = std::floor(level * 100 + 0.5L) * 0.01L;
    }
    sink.Finished();
    return reading;
}

std::string LevelText(const LevelReading& reading, std::string_view decimalSeparator)
{
    if (!reading.hasSignal)
        return NoSignalText;
    char digits[64];
    const Real value = reading.levelDb == 0 ? 0 : reading.levelDb;   // never "-0"
    const auto end = std::to_chars(digits, digits + sizeof digits, value,
                                   std::chars_format::general, 15).ptr;
    std::string text;
    for (const char* p = digits; p != end; ++p) {
        if (*p == '.')
            text += decimalSeparator;
        else
            text += *p;
    }
    return text + " dB";
}
