// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/line.h"
#include "engine/receiver.h"
#include "engine/runs.h"
#include "engine/waveform.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The refusals as the student reads them, blanks included.
const std::string Bad = "Некорректное значение частоты сигнала канала №1 : ";
// The refusal for a number outside the accepted range; it is compared whole, trailing blank
// included, and unlike Bad it carries no echo of the text.
const std::string Range = "Частота сигнала выходит за пределы диапазона КТЧ ";
// Kept as Real so that the expected sine in the frequency test is computed in the same precision
// as chan1Source.
constexpr Real Pi = 3.141592653589793238462643383279502884L;

// Copies the waveform by value, so later runs cannot change what the test compares against.
Waveform Snapshot(int testPoint) { return *TestPointBuffer(testPoint); }

// Everything a run may write in the program's buffers.
struct EngineState {
    std::vector<Waveform> buffers;
    std::int32_t start;
};
// Holds TestPointCount + 1 buffers: test points 1 to TestPointCount in order, then powerScratch
// last, plus the chan1OutStart in effect.
EngineState SaveEngine()
{
    EngineState state{{}, chan1OutStart};
    for (int tp = 1; tp <= TestPointCount; ++tp)
        state.buffers.push_back(*TestPointBuffer(tp));
    state.buffers.push_back(powerScratch);
    return state;
}
// Exact equality of every sample and of the start, with no tolerance: any write at all counts as a
// change.
bool SameEngine(const EngineState& a, const EngineState& b)
{
    return a.buffers == b.buffers && a.start == b.start;
}

// Compares exactly with 0, so -0.0 also counts as zero, but any rounding residue does not.
bool AllZero(int testPoint)
{
    for (Real v : *TestPointBuffer(testPoint))
        if (v != 0)
            return false;
    return true;
}

}  // namespace

struct FrequencyCase {
    const char* text;
    std::int32_t start;        // chan1OutStart after the run; 0 when refused
    Real hertz;                // the f1 of channel 1's sine after the run; 0 when refused
    std::string refusal;       // empty when the run goes ahead
};

// The expected starts are one period of f1 in samples at 160000 samples a second, rounded to the
// nearest sample: 160000 / 2300 = 69.6 gives 70 and 160000 / 440.5 = 363.2 gives 363. From 2200 Hz
// up, f1 is rounded to a hundred, with 2250 going up. "3449" passes as 3400 while "3450" is
// refused. Numbers that overflow or underflow ("1e99999", "1e-99999") are refused as out of range,
// not as malformed. A dot is malformed when the separator is a comma.
TEST(RunOscilloscope, ChecksAndRoundsTheTypedFrequency)
{
    const FrequencyCase cases[] = {
        {"300", 533, 300, ""}, {"320", 500, 320, ""}, {"1000", 160, 1000, ""},
        {"3400", 47, 3400, ""},
        {"2250", 70, 2300, ""},           // rounded up to 2300
        {"2249", 73, 2200, ""},           // rounded down to 2200
        {"2199,9", 73, 2199.9L, ""},      // the last f1 below the rounding
        {"3449", 47, 3400, ""},           // passes as 3400
        {"440,5", 363, 440.5L, ""},       // no rounding below 2200
        {" 1000 ", 160, 1000, ""}, {"\t1000\n", 160, 1000, ""}, {"+1000", 160, 1000, ""},
        {"1e3", 160, 1000, ""}, {"1,5E3", 107, 1500, ""}, {"1e+3", 160, 1000, ""},
        {"1E-0", 0, 0, Range}, {"10000e-1", 160, 1000, ""}, {"+3,4e+3", 47, 3400, ""},
        {"0003e2", 533, 300, ""}, {"1e03", 160, 1000, ""},
        {"3450", 0, 0, Range}, {"299,9", 0, 0, Range}, {"-1000", 0, 0, Range},
        {"0", 0, 0, Range}, {"1e99999", 0, 0, Range}, {"1e-99999", 0, 0, Range},
        {"abc", 0, 0, Bad + "abc"}, {"   ", 0, 0, Bad + "   "}, {"440.5", 0, 0, Bad + "440.5"},
        {"1,2,3", 0, 0, Bad + "1,2,3"}, {"1000Гц", 0, 0, Bad + "1000Гц"},
        {"0x1F4", 0, 0, Bad + "0x1F4"}, {"inf", 0, 0, Bad + "inf"}, {"nan", 0, 0, Bad + "nan"},
        {",5", 0, 0, Bad + ",5"}, {"5,", 0, 0, Bad + "5,"}, {"1e", 0, 0, Bad + "1e"},
        {"--5", 0, 0, Bad + "--5"}, {"10 00", 0, 0, Bad + "10 00"},
    };
    for (const FrequencyCase& c : cases) {
        // Each case starts from zeroed buffers and a zero start, so a refused case can be shown to
        // have written nothing.
        ClearTestPoints();
        chan1OutStart = 0;
        RecordingSink sink;
        // The table is written with decimal commas, so the separator is passed explicitly.
        RunOscilloscope(c.text, IdealLine, InPhaseOffset, sink, ",");
        SCOPED_TRACE(c.text);
        EXPECT_EQ(chan1OutStart, c.start);
        if (c.refusal.empty()) {
            EXPECT_TRUE(sink.rejections.empty());
            EXPECT_EQ(sink.finished, 1);
            // 0.1 Hz more or less shifts the sine by 6e-3 at the window's end.
            Real worst = 0;
            // Samples 0 to 1599 make up the 10 ms window.
            for (int n = 0; n < 1600; ++n)
                worst = std::max(worst, std::fabs(chan1Source[n] -
                                                  std::sin(2 * Pi * c.hertz * n / 160000)));
            EXPECT_LT(worst, 1e-12L) << "f1 " << static_cast<double>(c.hertz);
        } else {
            EXPECT_EQ(sink.rejections, std::vector<std::string>{c.refusal});
            EXPECT_EQ(sink.started, 0);
            // Only test points 1 and 8 are checked as untouched.
            EXPECT_TRUE(AllZero(1) && AllZero(8));   // nothing touched
        }
    }
}

// CheckFrequency yields the rounded hertz together with a refusal text. On refusal hertz is 0, and
// an empty text gives Bad with nothing echoed after it.
TEST(CheckFrequency, GivesTheF1TheRunUses)
{
    // What the answer key captions: the rounded value, not the typed one.
    const std::pair<const char*, Real> accepted[] = {
        {"3449", 3400}, {"2250", 2300}, {"2249,5", 2200}, {"2199,5", 2199.5L}, {" 440,5 ", 440.5L}, {"1e3", 1000}};
    for (const auto& [text, hertz] : accepted) {
        const CheckedFrequency f1 = CheckFrequency(text, ",");
        EXPECT_EQ(f1.hertz, hertz) << text;
        EXPECT_EQ(f1.refusal, "") << text;
    }
    EXPECT_EQ(CheckFrequency("3450", ",").refusal, Range);
    EXPECT_EQ(CheckFrequency("3450", ",").hertz, 0);
    EXPECT_EQ(CheckFrequency("", ",").refusal, Bad);
}

TEST(RunOscilloscope, EmptyTextDoesNothingAtAll)
{
    // A value no run would leave, so the test can detect any write to the source.
    chan1Source[5] = 42;
    RecordingSink sink;
    RunOscilloscope("", LinearDistortion, OutOfPhaseOffset, sink);
    EXPECT_TRUE(sink.rejections.empty() && sink.positions.empty() && sink.started == 0);
    EXPECT_EQ(chan1Source[5], 42);
    // The tests share the program's global buffers, so the 42 must not reach later tests.
    ClearTestPoints();
}

// The refused "5000" must leave all 15 test points and the start exactly as the 1000 Hz run left
// them, even though its line and timing differ.
TEST(RunOscilloscope, RefusalLeavesThePreviousRunsBuffers)
{
    SilentSink silent;
    RunOscilloscope("1000", LinearDistortion, InPhaseOffset, silent);
    Waveform before[15];
    for (int tp = 1; tp <= 15; ++tp)
        before[tp - 1] = Snapshot(tp);
    const std::int32_t start = chan1OutStart;
    RecordingSink sink;
    RunOscilloscope("5000", NonlinearDistortion, OutOfPhaseOffset, sink);
    for (int tp = 1; tp <= 15; ++tp)
        EXPECT_EQ(Snapshot(tp), before[tp - 1]) << "test point " << tp;
    EXPECT_EQ(chan1OutStart, start);
}

TEST(RunOscilloscope, ProgressPositionsForEachLineChoice)
{
    struct Case { LineType lineType; std::vector<int> positions; };
    // Positions 3 to 6 appear only with LinearDistortion, and BlankLine skips 7 and 8. Every list
    // ends in the 0 that Finished adds. NoLineChosen reports the same positions as IdealLine.
    const Case cases[] = {{IdealLine, {1, 2, 7, 8, 10, 0}}, {LinearDistortion, {1, 2, 3, 4, 5, 6, 7, 8, 10, 0}},
                          {NonlinearDistortion, {1, 2, 7, 8, 10, 0}}, {BlankLine, {1, 2, 10, 0}},
                          {NoLineChosen, {1, 2, 7, 8, 10, 0}}};
    for (const Case& c : cases) {
        RecordingSink sink;
        RunOscilloscope("1000", c.lineType, InPhaseOffset, sink);
        EXPECT_EQ(sink.positions, c.positions) << "line type " << c.lineType;
        EXPECT_EQ(sink.started, 1);
    }
}

TEST(RunOscilloscope, BlankChoiceClearsTheReceiverAndKeepsTheStart)
{
    SilentSink sink;
    RunOscilloscope("1000", LinearDistortion, InPhaseOffset, sink);
    RunOscilloscope("300", BlankLine, InPhaseOffset, sink);
    // 160 is the start from the earlier 1000 Hz run; the blank run does not replace it with 300
    // Hz's 533.
    EXPECT_EQ(chan1OutStart, 160);
    for (int tp = 9; tp <= 15; ++tp)
        EXPECT_TRUE(AllZero(tp)) << "test point " << tp;
    // The sources are the new f1's: at sample 100, 300 Hz stands at sin 67.5°
    // where 1000 Hz would stand at sin 225°.
    EXPECT_NEAR(double(chan1Source[100]), std::sin(2 * std::numbers::pi * 300 * 100 / 160000.0), 1e-15);
    EXPECT_FALSE(AllZero(1));
    EXPECT_FALSE(AllZero(8));
}

// No line chosen after a fresh clear: the transmitter side (test points 1 to 8) is filled, and the
// receiver side (9 to 15) stays zero.
TEST(RunOscilloscope, NoLineChosenAfterStartUpLeavesTheReceiverSilent)
{
    ClearTestPoints();
    SilentSink sink;
    RunOscilloscope("1000", NoLineChosen, InPhaseOffset, sink);
    for (int tp = 1; tp <= 8; ++tp)
        EXPECT_FALSE(AllZero(tp)) << "test point " << tp;
    for (int tp = 9; tp <= 15; ++tp)
        EXPECT_TRUE(AllZero(tp)) << "test point " << tp;
}

// Only the timing changes between the two runs, so test points 1 to 9 must come out identical
// while channel 1's gate differs.
TEST(RunOscilloscope, OtherTimingRepeatsTheTransmitterAndLine)
{
    SilentSink sink;
    RunOscilloscope("700", LinearDistortion, InPhaseOffset, sink);
    Waveform before[9];
    for (int tp = 1; tp <= 9; ++tp)
        before[tp - 1] = Snapshot(tp);
    const Waveform gate = chan1Gate;
    RunOscilloscope("700", LinearDistortion, OutOfPhaseOffset, sink);
    for (int tp = 1; tp <= 9; ++tp)
        EXPECT_EQ(Snapshot(tp), before[tp - 1]) << "test point " << tp;
    EXPECT_NE(chan1Gate, gate);
}

TEST(RunOscilloscope, FiltersToFourTimesTheLevelMetersSeries)
{
    // At f1 = 500 Hz the oscilloscope gates what a level measurement with every
    // signal on gates. The level meter's filter gives the Fourier series of
    // each gate (gains 0.5 and 1), the oscilloscope's four times it (2 and 4):
    // every term scales by a power of two, so exactly.
    SilentSink sink;
    const Waveform* const outputs[] = {&chan1Out, &chan2Out, &chan3Out};
    // The comparison with the level meter is made only for the ideal and nonlinear lines.
    for (LineType lineType : {IdealLine, NonlinearDistortion}) {
        ClearTestPoints();
        MeasureLevel({true, true, true, lineType, InPhaseOffset}, sink);
        const Waveform series[] = {chan1Out, chan2Out, chan3Out};
        ClearTestPoints();
        RunOscilloscope("500", lineType, InPhaseOffset, sink);
        for (int c = 0; c < 3; ++c)
            for (int n = 0; n < 1600; ++n)
                ASSERT_EQ((*outputs[c])[n], 4 * series[c][n])
                    << "line " << lineType << ", test point " << 13 + c << ", sample " << n;
    }
}

// Sample 1600 lies one past the window's last sample, 1599. No run or measurement may write it,
// for any line choice.
TEST(Runs, SampleSixteenHundredStaysZero)
{
    SilentSink sink;
    for (LineType lineType : {NoLineChosen, IdealLine, LinearDistortion, NonlinearDistortion, BlankLine}) {
        // The offset alternates with the parity of the line's enum value, so both timings are
        // exercised across the loop.
        RunOscilloscope("3400", lineType, lineType % 2 ? OutOfPhaseOffset : InPhaseOffset, sink);
        // MeasureLevel is given IdealLine in place of NoLineChosen.
        MeasureLevel({true, true, true, lineType == NoLineChosen ? IdealLine : lineType, OutOfPhaseOffset}, sink);
        for (int tp = 1; tp <= 15; ++tp)
            ASSERT_EQ((*TestPointBuffer(tp))[1600], 0) << "test point " << tp;
        ASSERT_EQ(powerScratch[1600], 0);
    }
}

// Runs given buffers of their own write those alone: their test points,
// test point 13's start and the level's scratch travel with them, and the
// program's buffers, which the windows show, stay as they were.
TEST(Runs, OtherBuffersTakeEverythingTheRunWrites)
{
    SilentSink sink;
    RunOscilloscope("1000", LinearDistortion, InPhaseOffset, sink);
    MeasureLevel({true, true, true, LinearDistortion, InPhaseOffset}, sink);
    const EngineState before = SaveEngine();
    // One more waveform than there are test points; the last one serves as MeasureLevel's scratch.
    std::vector<Waveform> own(TestPointCount + 1);
    TestPoints points{};
    for (int tp = 1; tp <= TestPointCount; ++tp)
        points.buffers[size_t(tp - 1)] = &own[size_t(tp - 1)];
    Waveform& scratch = own.back();

    RunOscilloscope("500", LinearDistortion, OutOfPhaseOffset, sink, ",", fastKernels, points);
    // 160000 / 500 = 320: the start is recorded in points, not in the global chan1OutStart.
    EXPECT_EQ(points.chan1OutStart, 320);
    EXPECT_EQ(points.TraceStart(13), 320);
    const LevelReading reading = MeasureLevel({true, true, true, IdealLine, InPhaseOffset}, sink, fastKernels,
                                              points, scratch);
    EXPECT_TRUE(SameEngine(SaveEngine(), before));
    // The same reading as the all-on, ideal, in-phase row of levelCases, now computed from the
    // private buffers.
    EXPECT_EQ(LevelText(reading), "-18,25 dB");
    EXPECT_NE(scratch[100], 0);
    // own[13] is test point 14's buffer, so the scratch holds the squares of its samples.
    EXPECT_EQ(scratch[100], own[13][100] * own[13][100]);
}

struct LevelCase {
    // Written as 0 or 1 in the table and read as bools.
    bool ch1, ch2, ch3;
    LineType lineType;
    SyncOffset offset;
    const char* text;
};

// The table's lines and timings in short.
constexpr LineType Ideal = IdealLine, Linear = LinearDistortion, Nonlinear = NonlinearDistortion;
constexpr SyncOffset In = InPhaseOffset, Out = OutOfPhaseOffset;

// The readings of the laboratory work: signal and crosstalk at channel 2's output.
const LevelCase levelCases[] = {
    {0, 1, 0, Ideal, In, "-18,25 dB"}, {1, 1, 1, Ideal, In, "-18,25 dB"}, {1, 0, 0, Ideal, In, "Сигнала нет"},
    {0, 0, 1, Ideal, In, "Сигнала нет"}, {1, 0, 1, Ideal, In, "Сигнала нет"},
    {0, 1, 0, Ideal, Out, "Сигнала нет"}, {0, 0, 1, Ideal, Out, "-23,49 dB"}, {1, 0, 0, Ideal, Out, "Сигнала нет"},
    {0, 1, 0, Nonlinear, In, "-20,12 dB"}, {0, 0, 1, Nonlinear, Out, "-24,31 dB"},
    {0, 1, 0, Linear, In, "-20,41 dB"}, {1, 0, 0, Linear, In, "-37,41 dB"}, {0, 0, 1, Linear, In, "-42,69 dB"},
    {1, 1, 1, Linear, In, "-19,13 dB"}, {0, 0, 1, Linear, Out, "-24,43 dB"}, {0, 1, 0, Linear, Out, "-37,35 dB"},
    // Readings near a half of the last digit: -20.144988 and -34.935257 dB.
    {0, 1, 1, Linear, In, "-20,14 dB"}, {1, 0, 1, Linear, In, "-34,94 dB"},
};

std::string Measure(const LevelCase& c, RunSink& sink)
{
    // Passes a comma so that the readings match the table's "-18,25 dB" form.
    return LevelText(MeasureLevel({c.ch1, c.ch2, c.ch3, c.lineType, c.offset}, sink), ",");
}

// Each reading is taken from zeroed buffers, and each must report exactly one start and one finish
// with no refusal.
TEST(MeasureLevel, ReadingsFromZeroedBuffers)
{
    for (const LevelCase& c : levelCases) {
        ClearTestPoints();
        RecordingSink sink;
        EXPECT_EQ(Measure(c, sink), c.text) << c.ch1 << c.ch2 << c.ch3 << " line " << c.lineType
                                           << " offset " << c.offset;
        EXPECT_EQ(sink.started, 1);
        EXPECT_EQ(sink.finished, 1);
        EXPECT_TRUE(sink.rejections.empty());
    }
}

TEST(MeasureLevel, ReadingsDoNotDependOnEarlierRuns)
{
    // An in-phase run with the linear line leaves values in the last samples
    // of the gates, which an out-of-phase gate does not fill.
    SilentSink sink;
    // Before every case the buffers are dirtied by an in-phase linear measurement and a 3400 Hz
    // run; the reading must still equal the zeroed-buffer one.
    for (const LevelCase& c : levelCases) {
        MeasureLevel({true, true, true, LinearDistortion, InPhaseOffset}, sink);
        RunOscilloscope("3400", LinearDistortion, InPhaseOffset, sink);
        EXPECT_EQ(Measure(c, sink), c.text) << c.ch1 << c.ch2 << c.ch3 << " line " << c.lineType
                                           << " offset " << c.offset;
    }
}

TEST(MeasureLevel, AllSwitchesOffReadsNoSignal)
{
    SilentSink sink;
    for (LineType lineType : {IdealLine, LinearDistortion, NonlinearDistortion, BlankLine})
        for (SyncOffset offset : bothTimings) {
            MeasureLevel({true, true, true, LinearDistortion, InPhaseOffset}, sink);
            // With every switch off, no line or timing may produce a reading. The empty string
            // only fills LevelCase's text field.
            EXPECT_EQ(Measure({0, 0, 0, lineType, offset, ""}, sink), "Сигнала нет")
                << "line " << lineType << " offset " << offset;
        }
}

// BlankLine zeroes only test points 13 to 15. The line output, channel 2's gate and the power
// scratch keep what the previous linear measurement left.
TEST(MeasureLevel, BlankLineClearsOnlyTheOutputs)
{
    SilentSink silent;
    MeasureLevel({true, true, true, LinearDistortion, InPhaseOffset}, silent);
    const Waveform line = lineOut, gate = chan2Gate, power = powerScratch;
    RecordingSink sink;
    const LevelReading r = MeasureLevel({true, true, true, BlankLine, InPhaseOffset}, sink);
    EXPECT_FALSE(r.hasSignal);
    EXPECT_EQ(sink.positions, (std::vector<int>{1, 2, 10, 0}));
    for (int tp = 13; tp <= 15; ++tp)
        EXPECT_TRUE(AllZero(tp));
    EXPECT_EQ(lineOut, line);
    EXPECT_EQ(chan2Gate, gate);
    EXPECT_EQ(powerScratch, power);
}

TEST(MeasureLevel, ProgressPositionsAndSwitchedOffBuffers)
{
    struct Case { LineType lineType; std::vector<int> positions; };
    for (const Case& c : {Case{IdealLine, {1, 2, 7, 8, 10, 0}}, Case{LinearDistortion, {1, 2, 3, 4, 5, 6, 7, 8, 10, 0}},
                          Case{NonlinearDistortion, {1, 2, 7, 8, 10, 0}}}) {
        RecordingSink sink;
        // Only channel 1 is on. After the loop the buffers are those of the last, nonlinear,
        // measurement, which the checks below read.
        MeasureLevel({true, false, false, c.lineType, InPhaseOffset}, sink);
        EXPECT_EQ(sink.positions, c.positions) << "line " << c.lineType;
    }
    // Channel 3's switch also takes the sync pulses; the sources stay.
    EXPECT_TRUE(AllZero(4) && AllZero(6) && AllZero(7));
    EXPECT_FALSE(AllZero(1) || AllZero(2) || AllZero(3) || AllZero(5));
    EXPECT_EQ(chan1Source, chan2Source);   // both 500 Hz in the measurement
}

// Trailing zeros are dropped (-18.20 prints as -18,2), -0.0 prints as 0, and the separator may be
// a multi-byte character.
TEST(LevelText, GeneralFormatWithTheLocalesSeparator)
{
    struct Case { LevelReading r; const char* separator; const char* text; };
    const Case cases[] = {
        {{true, -18.25L}, ",", "-18,25 dB"}, {{true, -18.25L}, ".", "-18.25 dB"},
        {{true, -1820 * 0.01L}, ",", "-18,2 dB"}, {{true, -18}, ",", "-18 dB"},
        {{true, 0}, ",", "0 dB"}, {{true, -0.0L}, ",", "0 dB"}, {{true, 3.07L}, "٫", "3٫07 dB"},
        {{false, -18.25L}, ",", "Сигнала нет"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelText(c.r, c.separator), c.text);
}

// The default kernels must agree with literalKernels to within 1e-13 on every sample, including
// sample 1600.
TEST(FastPaths, WholeRunsMatchTheLiteralEvaluation)
{
    struct Case { const char* f1; LineType lineType; SyncOffset offset; };
    for (const Case c : {Case{"440,5", LinearDistortion, OutOfPhaseOffset}, Case{"1000", IdealLine, InPhaseOffset},
                         Case{"2900", NonlinearDistortion, OutOfPhaseOffset}}) {
        SilentSink sink;
        ClearTestPoints();
        RunOscilloscope(c.f1, c.lineType, c.offset, sink, ",", literalKernels);
        Waveform literal[15];
        for (int tp = 1; tp <= 15; ++tp)
            literal[tp - 1] = Snapshot(tp);
        ClearTestPoints();
        RunOscilloscope(c.f1, c.lineType, c.offset, sink);
        for (int tp = 1; tp <= 15; ++tp)
            for (int n = 0; n <= 1600; ++n)
                ASSERT_NEAR(Snapshot(tp)[n], literal[tp - 1][n], 1e-13L)
                    << c.f1 << " test point " << tp << " sample " << n;
    }
    // levelCases[11] is channel 1 alone on the linear line, in phase; levelCases[6] is channel 3
    // alone, ideal, out of phase.
    for (const LevelCase& c : {levelCases[11], levelCases[6]}) {
        SilentSink sink;
        const LevelSettings s{c.ch1, c.ch2, c.ch3, c.lineType, c.offset};
        const LevelReading literal = MeasureLevel(s, sink, literalKernels);
        const LevelReading fast = MeasureLevel(s, sink);
        EXPECT_EQ(fast.hasSignal, literal.hasSignal);
        // Level readings must match exactly, not merely within a tolerance.
        EXPECT_EQ(fast.levelDb, literal.levelDb);
    }
}
