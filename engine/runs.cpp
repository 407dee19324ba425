// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/runs.h"

#include "engine/frequency.h"
#include "engine/realtext.h"
#include "engine/waveform.h"

#include <charconv>
#include <cmath>

// The runs default to fastKernels; literalKernels computes the same three stages by their
// formulas, so a run with it should match the fast run's buffers.
const Kernels fastKernels{FormChannelSignals, LinearLine, FilterChannels};
const Kernels literalKernels{LiteralFormChannelSignals, LiteralLinearLine, LiteralFilterChannels};

CheckedFrequency CheckFrequency(std::string_view f1Text, std::string_view decimalSeparator)
{
    const std::optional<Real> parsed = ParseTypedNumber(f1Text, decimalSeparator);
    if (!parsed)
        return {0, std::string(BadFrequencyMessage) + std::string(f1Text)};
    Real f1 = *parsed;
    // From 2200 Hz upward f1 is rounded to whole hundreds, halves up: 2250 gives 22.5 + 0.5 = 23,
    // so 2300; 2249 gives 22.99, which truncates to 22, so 2200.
    if (f1 >= 2200)
        f1 = std::trunc(f1 * 0.01L + 0.5L) * 100;
    // The negated comparison also refuses a NaN, which fails every comparison.
    if (f1 > 3400 || !(f1 >= 300))
        return {0, FrequencyRangeMessage};
    return {f1, {}};
}

namespace {

// The test points as the stages take them.
ChannelSignals Transmitter(const TestPoints& p)
{
    return {p[1], p[2], p[3], p[4], p[5], p[6], p[7]};
}
ChannelBuffers Gates(const TestPoints& p)
{
    return {p[10], p[11], p[12]};
}
ChannelBuffers Outputs(const TestPoints& p)
{
    return {p[13], p[14], p[15]};
}

// Clears the filters' outputs (13 .. 15) and, with withLineAndGates, the
// line's output and the gates (9 .. 12).
void ZeroReceiver(const TestPoints& points, bool withLineAndGates)
{
    // Starting at 9 also clears the line's output and the gates; starting at 13 clears only the
    // filters' outputs.
    for (int tp = withLineAndGates ? 9 : 13; tp <= 15; ++tp)
        points[tp].fill(0);
}

// The line stage shared by both runs, from lineIn into lineOut; false for the
// blank choice, after which the runs clear the receiver in their own ways.
bool PassLine(LineType lineType, const Waveform& lineIn, Waveform& lineOut, StageProgress& progress,
              const Kernels& kernels)
{
    switch (lineType) {
    case IdealLine: CopyLine(lineIn, lineOut); return true;
    case LinearDistortion: kernels.linearLine(lineIn, lineOut, progress); return true;
    case NonlinearDistortion: NonlinearLine(lineIn, lineOut); return true;
    case BlankLine: return false;
    default: return true;   // nothing chosen: the receiver takes lineOut as it is
    }
}

// The progress bar's scale (0 .. 10) as both runs share it out: the
// transmitter ends at 2, the line's work fills 2 .. 6, the gates end at 7,
// the filters' work fills 7 .. 10.
constexpr int TransmitterDone = 2, LineDone = 6, GatesDone = 7, FiltersDone = ProgressScaleEnd;

// A stage's work as a stretch of the bar.
class BarStretch : public StageProgress {
public:
    BarStretch(RunSink& sink, int from, int to) : sink_(sink), from_(from), to_(to) {}
    // Multiplying before the integer division keeps small parts from vanishing: on the 7 .. 10
    // stretch, part 1 of 3 reports 7 + 3·1/3 = 8 and part 3 of 3 reports 10.
    void Done(int part, int parts) override { sink_.Progress(from_ + (to_ - from_) * part / parts); }

private:
    RunSink& sink_;
    int from_, to_;
};

}  // namespace

void RunOscilloscope(std::string_view f1Text, LineType lineType, SyncOffset syncOffset,
                     RunSink& sink, std::string_view decimalSeparator, const Kernels& kernels,
                     TestPoints& points)
{
    // An empty entry makes no call on the sink at all, neither Rejected nor Started.
    if (f1Text.empty())
        return;
    const CheckedFrequency f1 = CheckFrequency(f1Text, decimalSeparator);
    if (!f1.refusal.empty()) {
        sink.Rejected(f1.refusal);
        return;
    }
    sink.Started();
    sink.Progress(1);
    const ChannelSignals transmitter = Transmitter(points);
    Waveform &lineIn = points[8], &lineOut = points[9];
    // The transmitter takes angular frequency, so f1 in hertz is multiplied by 2π.
    kernels.formChannelSignals(TwoPi * f1.hertz, transmitter);
    Multiplex(transmitter, lineIn);
    sink.Progress(TransmitterDone);
    BarStretch line(sink, TransmitterDone, LineDone), filters(sink, GatesDone, FiltersDone);
    // With the blank line the receiver's buffers 9 .. 15 are zeroed, and the bar jumps straight to
    // its end.
    if (!PassLine(lineType, lineIn, lineOut, line, kernels)) {
        ZeroReceiver(points, true);
        sink.Progress(FiltersDone);
        sink.Finished();
        return;
    }
    sink.Progress(GatesDone);
    GateChannels(lineOut, syncOffset, Gates(points));
    // The start of test point 13 is derived from 160000 / f1 plus a half: 1000 Hz gives Y(160.5).
    points.chan1OutStart = Y(160000 / f1.hertz + 0.5L);
    kernels.filterChannels(Gates(points), Outputs(points), oscilloscopeGains, filters);
    sink.Finished();
}

LevelReading MeasureLevel(LevelSettings settings, RunSink& sink, const Kernels& kernels,
                          TestPoints& points, Waveform& scratch)
{
    sink.Started();
    sink.Progress(1);
    const ChannelSignals transmitter = Transmitter(points);
    Waveform &lineIn = points[8], &lineOut = points[9];
    kernels.formChannelSignals(Omega500, transmitter);
    // Switches are applied after the signals are formed and before multiplexing, so a switched-off
    // channel contributes only zeros to the line.
    if (!settings.channel1On)
        transmitter.chan1Pam.fill(0);
    if (!settings.channel3On) {
        transmitter.samplePulses.fill(0);   // the sync pulses go with channel 3
        transmitter.chan3Pam.fill(0);
    }
    if (!settings.channel2On)
        transmitter.chan2Pam.fill(0);
    Multiplex(transmitter, lineIn);
    sink.Progress(TransmitterDone);
    BarStretch line(sink, TransmitterDone, LineDone), filters(sink, GatesDone, FiltersDone);
    if (!PassLine(settings.lineType, lineIn, lineOut, line, kernels)) {
        // Unlike the oscilloscope run, only outputs 13 .. 15 are cleared, and the default reading
        // (hasSignal false) is returned.
        ZeroReceiver(points, false);
        sink.Progress(FiltersDone);
        sink.Finished();
        return {};
    }
    sink.Progress(GatesDone);
    GateChannels(lineOut, settings.syncOffset, Gates(points));
    kernels.filterChannels(Gates(points), Outputs(points), levelMeterGains, filters);

    const Waveform& chan2Out = points[14];
    // The squared output goes into scratch because TrapezoidIntegral integrates a whole buffer up
    // to the given last index.
    for (int n = 0; n < WindowSamples; ++n)
        scratch[n] = chan2Out[n] * chan2Out[n];
    const Real energy = TrapezoidIntegral(scratch, WindowSamples - 1);
    LevelReading reading;
    // Zero energy is reported as no signal, which keeps the logarithm away from 0.
    if (energy != 0) {
        // The logarithm times 10/ln 10 is 10·log10 of the energy scaled by InvWindow.
        const Real level = std::log(energy * InvWindow) * (10 / std::log(10.0L));
        reading.hasSignal = true;
        // The level is rounded to hundredths, halves up: −18.254 becomes floor(−1825.4 + 0.5) =
        // −1825, so −18.25.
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
    // The general format with 15 significant digits prints a rounded value such as −18.25 without
    // trailing zeros.
    const auto end = RealToChars(digits, digits + sizeof digits, value,
                                   std::chars_format::general, 15).ptr;
    std::string text;
    // Each '.' becomes the user's separator, which may be several UTF-8 bytes; every other
    // character is copied as it is.
    for (const char* p = digits; p != end; ++p) {
        if (*p == '.')
            text += decimalSeparator;
        else
            text += *p;
    }
    return text + " dB";
}
