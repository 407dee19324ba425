// SPDX-License-Identifier: GPL-3.0-or-later
// The trace in words: hand-made waveforms of each shape, and the test points
// of real runs, at the scales the screen draws them.
#include "engine/fourier.h"
#include "engine/runs.h"
#include "engine/screen.h"
#include "engine/tracetext.h"

#include "recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

const std::string Ideal = "; линия идеальная, приём синфазный; 1 дел = 0,2 В, 125 мкс";

Waveform Made(const std::function<Real(int)>& sample)
{
    Waveform w{};
    for (int n = 0; n < WindowSamples; ++n)
        w[n] = sample(n);
    return w;
}

TraceView View(int testPoint, int p = 2, int q = 1)
{
    TraceView v;
    v.testPoint = testPoint;
    v.p = p;
    v.q = q;
    v.lineType = IdealLine;
    return v;
}

}  // namespace

TEST(DescribeTrace, SaysTheShapeOfHandMadeWaveforms)
{
    struct Case {
        const char* what;
        Waveform w;
        TraceView view;
        std::string text;
    };
    const Case cases[] = {
        {"all zero", Waveform{}, View(13), "КТ 13: сигнала нет, прямая линия на нуле" + Ideal},
        {"a constant", Made([](int) { return -0.5L; }), View(1),
         "КТ 1: прямая линия на уровне −0,50 В" + Ideal},
        // 1000 Hz: 160 samples a period, three and a half on the screen.
        {"a sine", Made([](int n) { return 0.3L * std::sin(TwoPi * n / 160); }), View(1),
         "КТ 1: синусоида, от −0,30 до 0,30 В, период 1000 мкс" + Ideal},
        // 400 Hz: 2500 µs, less than two periods on the screen's 3725 µs: no
        // period is stated, but what the trace does.
        {"a slow sine", Made([](int n) { return 0.3L * std::sin(TwoPi * n / 400); }), View(1),
         "КТ 1: синусоида, от −0,30 до 0,30 В; на экране: с 0,00 В рост до 0,30 В к 625 мкс, спад до "
         "−0,30 В к 1875 мкс, рост до 0,30 В к 3125 мкс, спад до 0,01 В у края экрана" + Ideal},
        // A ripple of a pixel and a half about 0,4 V: a straight line on the screen.
        {"a ripple", Made([](int n) { return 0.4L + 0.007L * std::sin(TwoPi * n / 46); }), View(15),
         "КТ 15: прямая линия на уровне 0,40 В" + Ideal},
        // A triangle swings as far but is no sine.
        {"a triangle", Made([](int n) { return std::fabs(Real(n % 200) - 100) / 100; }), View(2),
         "КТ 2: сигнал сложной формы, от 0,00 до 1,00 В, период 1250 мкс" + Ideal},
        // Three samples of 0.7 V every 40 samples: 18,75 µs wide, 250 µs apart.
        {"pulses", Made([](int n) { return n % 40 < 3 ? 0.7L : 0; }), View(4),
         "КТ 4: импульсы высотой 0,70 В, шириной 18,75 мкс, через 250 мкс" + Ideal},
        // One pulse a frame whose height follows a 1000 µs sine, eight a
        // period: the one at the sine's lowest is 0 V high, so no pulse; the
        // lowest left is 1 − √2/2.
        {"pulses with an envelope",
         Made([](int n) { return n % 20 < 2 ? 1 + std::sin(TwoPi * (n - n % 20) / 160) : 0; }), View(5),
         "КТ 5: импульсы высотой от 0,29 до 2,00 В, шириной 12,5 мкс, через 125 мкс, "
         "огибающая с периодом 1000 мкс" + Ideal},
        // Pulses only while a rectangle of 1250 µs is high: three a burst,
        // 262,5 µs from the first one's start to the last one's end.
        {"bursts", Made([](int n) { return n % 20 < 2 && n % 200 < 60 ? 1 : 0; }), View(7),
         "КТ 7: импульсы высотой 1,00 В, шириной 12,5 мкс, через 125 мкс, пачками по 3 импульса "
         "длительностью 263 мкс, период пачек 1250 мкс" + Ideal},
        // Pulses that ring below the zero line after each top.
        {"undershoots", Made([](int n) { return n % 20 < 2 ? 0.8L : n % 20 < 4 ? -0.25L : 0; }), View(12),
         "КТ 12: импульсы высотой 0,80 В, шириной 25 мкс, с выбросами вниз до −0,25 В, через 125 мкс" + Ideal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeTrace(c.w, c.view), c.text) << c.what;
}

TEST(DescribeTrace, ReadsOnlyWhatTheScreenShowsAtItsScales)
{
    const Waveform sine = Made([](int n) { return std::sin(TwoPi * n / 160); });
    // At p = 4 the sine's 200 pixels above the zero line at 250 stay on the
    // screen; 2 V pulses at 400 pixels leave it.
    EXPECT_EQ(DescribeTrace(sine, View(1, 4)),
              "КТ 1: синусоида, от −1,00 до 1,00 В, период 1000 мкс; линия идеальная, приём синфазный; "
              "1 дел = 0,1 В, 125 мкс");
    const Waveform pulses = Made([](int n) { return n % 20 < 2 ? 2 : 0; });
    EXPECT_EQ(DescribeTrace(pulses, View(5, 4)),
              "КТ 5: импульсы высотой 2,00 В, шириной 12,5 мкс, через 125 мкс (выходит за край экрана); "
              "линия идеальная, приём синфазный; 1 дел = 0,1 В, 125 мкс");
    // At q = 5 the screen shows 120 samples, 743,75 µs: less than one
    // period, told by its rise and fall, and too little of it to name.
    EXPECT_EQ(DescribeTrace(sine, View(1, 3, 5)),
              "КТ 1: сигнал, от −1,00 до 1,00 В; на экране: с 0,00 В рост до 1,00 В к 250 мкс, спад до "
              "−1,00 В у края экрана; линия идеальная, приём синфазный; 1 дел = 0,133 В, 25 мкс");
    // Another separator, out of phase, no line chosen yet, from sample 320.
    TraceView view = View(14, 1, 3);
    view.lineType = NoLineChosen;
    view.syncOffset = OutOfPhaseOffset;
    view.start = 320;
    EXPECT_EQ(DescribeTrace(Made([](int n) { return n >= 320 ? 0.25L : 0; }), view, "."),
              "КТ 14: прямая линия на уровне 0.25 В; приём несинфазный; 1 дел = 0.4 В, 41.67 мкс");
}

TEST(DescribeTrace, SaysWhatARunLeavesAtItsTestPoints)
{
    PrepareTransforms();
    RecordingSink sink;
    RunOscilloscope("1000", IdealLine, InPhaseOffset, sink);
    ASSERT_TRUE(sink.rejections.empty());
    struct Case {
        int testPoint;
        std::string shape;
    };
    const Case ideal[] = {
        {1, "синусоида, от −1,00 до 1,00 В, период 1000 мкс"},
        // 2000 µs: less than two periods on the screen.
        {2, "синусоида, от −1,00 до 1,00 В; на экране: с 0,00 В рост до 1,00 В к 500 мкс, спад до −1,00 В "
            "к 1500 мкс, рост до 1,00 В к 2500 мкс, спад до −1,00 В к 3500 мкс, рост до −0,75 В у края экрана"},
        // 166 samples of every 400.
        {3, "импульсы высотой 1,00 В, шириной 1038 мкс, через 2500 мкс"},
        {4, "импульсы высотой 1,00 В, шириной 12,5 мкс, через 125 мкс"},
        {5, "импульсы высотой от 0,00 до 2,00 В, шириной 12,5 мкс, через 125 мкс, огибающая с периодом 1000 мкс"},
        // Nine samples of channel 3's rectangle a burst, one every 2500 µs.
        {7, "импульсы высотой 1,00 В, шириной 12,5 мкс, через 125 мкс, пачками по 9 импульсов "
            "длительностью 1013 мкс, период пачек 2500 мкс"},
        // Four channels' pulses a frame, channel 3's missing while it is low.
        {8, "импульсы высотой от 0,00 до 2,00 В, шириной 12,5 мкс, через 31,25 мкс"},
        {11, "импульсы высотой от 0,00 до 2,00 В, шириной 12,5 мкс, через 125 мкс"},
        {13, "синусоида, от 0,00 до 0,80 В, период 1000 мкс"},
        {14, "синусоида, от 0,00 до 0,80 В; на экране: с 0,40 В рост до 0,80 В к 506 мкс, спад до 0,00 В "
             "к 1506 мкс, рост до 0,80 В к 2506 мкс, спад до 0,00 В к 3506 мкс, рост до 0,10 В у края экрана"},
    };
    for (const Case& c : ideal) {
        TraceView view = View(c.testPoint);
        view.start = TraceStart(c.testPoint);
        EXPECT_EQ(DescribeTrace(*TestPointBuffer(c.testPoint), view), "КТ " + std::to_string(c.testPoint)
                                                                          + ": " + c.shape + Ideal);
    }

    // The line with linear distortions smears the pulses into one another:
    // the three channels' frequencies repeat together only after 10 ms.
    RunOscilloscope("1000", LinearDistortion, InPhaseOffset, sink);
    TraceView view = View(9);
    view.lineType = LinearDistortion;
    EXPECT_EQ(DescribeTrace(lineOut, view),
              "КТ 9: сигнал сложной формы, от −0,27 до 1,55 В, не повторяется на экране; линия с линейными "
              "искажениями, приём синфазный; 1 дел = 0,2 В, 125 мкс");
}

namespace {

// What a description must agree with, read afresh from the samples on the
// screen: the claims it may make and the ones it must make.
struct Screen {
    std::vector<Real> v;   // the samples that land on the screen
    int p;
    Real pixel;            // volts
    int rows;              // pixel rows the trace spans

    Screen(const Waveform& w, const TraceView& view) : p(view.p), pixel(1 / PixelsPerVolt(view.p))
    {
        const int shown = std::min(TracePoints, (ScreenWidth - 1) / view.q + 1);
        int top = ScreenHeight, bottom = -1;
        for (int k = 0; k < shown; ++k) {
            v.push_back(w[view.start + k]);
            const int y = TracePoint(k, v.back(), view.p, view.q, view.baseline).y;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        rows = bottom - top;
    }

    // The largest difference between the trace and itself moved by `shift`
    // samples (linear between samples).
    Real Mismatch(Real shift) const
    {
        Real worst = 0;
        for (std::size_t k = 0; Real(k) + shift <= Real(v.size() - 1); ++k) {
            const Real x = Real(k) + shift;
            const std::size_t i = std::size_t(x);
            const Real at = i + 1 < v.size() ? v[i] + (v[i + 1] - v[i]) * (x - Real(i)) : v.back();
            worst = std::max(worst, std::fabs(at - v[k]));
        }
        return worst;
    }

    // Whether the trace repeats within a pixel with a shift within half a
    // sample of `us` microseconds, at least twice on the screen.
    bool RepeatsWith(Real us) const
    {
        const Real samples = us / 6.25L;
        if (2 * (samples - 0.5L) > Real(v.size() - 1))
            return false;
        for (Real shift = samples - 0.5L; shift <= samples + 0.5L; shift += 1.0L / 64)
            if (Mismatch(shift) <= pixel)
                return true;
        return false;
    }

    struct Run {
        std::size_t first, count;   // first sample and length of a run of non-zero samples
    };
    std::vector<Run> PulseRuns() const
    {
        std::vector<Run> runs;
        for (std::size_t k = 0; k < v.size(); ++k)
            if (std::fabs(v[k]) > 1e-9L) {
                if (runs.empty() || runs.back().first + runs.back().count != k)
                    runs.push_back({k, 0});
                ++runs.back().count;
            }
        return runs;
    }
};

// The number standing after `label` in text, with a decimal comma; NAN when absent.
Real NumberAfter(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return NAN;
    std::string digits = text.substr(at + label.size());
    digits = digits.substr(0, digits.find_first_not_of("0123456789,"));
    std::replace(digits.begin(), digits.end(), ',', '.');
    return std::strtold(digits.c_str(), nullptr);
}

void CheckAgainstSamples(const Waveform& w, const TraceView& view, const std::string& text)
{
    const Screen s(w, view);
    SCOPED_TRACE(text);
    // A trace drawn within two pixel rows is said to be flat, and only such a one.
    const bool flat = text.find("прямая линия") != std::string::npos;
    EXPECT_EQ(flat, s.rows <= 2);
    if (flat) {
        EXPECT_EQ(text.find("период"), std::string::npos);
        return;
    }
    // A period stated is one the samples repeat with, twice on the screen.
    const Real period = NumberAfter(text, ", период ");
    if (!std::isnan(period)) {
        EXPECT_TRUE(s.RepeatsWith(period)) << period;
    }
    // The lowest sample below the zero line is said.
    const Real lowest = *std::min_element(s.v.begin(), s.v.end());
    if (lowest < -s.pixel) {
        char volts[32];
        std::snprintf(volts, sizeof volts, "\u2212%.2Lf", -lowest);
        std::string said(volts);
        said.replace(said.find('.'), 1, ",");
        EXPECT_NE(text.find(said), std::string::npos) << said;
    }
    // An envelope only where the tops vary by more than a pixel.
    const std::vector<Screen::Run> runs = s.PulseRuns();
    if (text.find("огибающая") != std::string::npos) {
        Real low = 1e9L, high = -1e9L;
        for (const Screen::Run& r : runs) {
            Real peak = 0;
            for (std::size_t k = r.first; k < r.first + r.count; ++k)
                peak = std::fabs(s.v[k]) > std::fabs(peak) ? s.v[k] : peak;
            low = std::min(low, peak), high = std::max(high, peak);
        }
        EXPECT_GT(high - low, s.pixel);
        EXPECT_LE(2 * NumberAfter(text, "огибающая с периодом "), Real(s.v.size()) * 6.25L);
    }
    // Bursts: the pulses of a burst seen whole between two pauses, counted
    // and measured on the samples.
    if (text.find("пачками по ") != std::string::npos) {
        std::vector<std::vector<Screen::Run>> bursts;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (i == 0 || runs[i].first - runs[i - 1].first > 4 * 20)
                bursts.emplace_back();
            bursts.back().push_back(runs[i]);
        }
        // The first burst after a pause whose next pulse's place is on the screen.
        std::size_t b = 1;
        while (b < bursts.size() && bursts[b].back().first + 20 >= s.v.size())
            ++b;
        ASSERT_LT(b, bursts.size()) << "a burst with a pause on each side";
        const std::vector<Screen::Run>& whole = bursts[b];
        const Real length = Real(whole.back().first + whole.back().count - whole.front().first) * 6.25L;
        EXPECT_EQ(NumberAfter(text, "пачками по "), Real(whole.size()));
        EXPECT_LE(std::fabs(NumberAfter(text, " импульсов длительностью ") - length), 0.5L);
    }
}

const char* const Frequencies[] = {"300", "777,7", "1000", "2500", "3400"};

}  // namespace

// Every test point of every line and timing for several f1, at the scales
// furthest apart: what a description says holds on the samples.
TEST(DescribeTrace, HoldsOnTheSamplesOfEveryRun)
{
    PrepareTransforms();
    RecordingSink sink;
    for (const char* f1 : Frequencies)
        for (LineType line : measuredLines)
            for (SyncOffset offset : bothTimings) {
                ClearTestPoints();
                RunOscilloscope(f1, line, offset, sink);
                ASSERT_TRUE(sink.rejections.empty()) << f1;
                for (int tp = 1; tp <= TestPointCount; ++tp)
                    for (const auto& [p, q] : {std::pair{2, 1}, {1, 1}, {4, 1}, {4, 5}, {1, 3}}) {
                        TraceView view = View(tp, p, q);
                        view.start = TraceStart(tp);
                        view.lineType = line;
                        view.syncOffset = offset;
                        SCOPED_TRACE(std::string(f1) + " Гц, линия " + std::to_string(line) + ", сдвиг " +
                                     std::to_string(offset) + ", p = " + std::to_string(p) +
                                     ", q = " + std::to_string(q));
                        CheckAgainstSamples(*TestPointBuffer(tp), view, DescribeTrace(*TestPointBuffer(tp), view));
                    }
            }
}

// A refused f1 leaves the buffers as they were: after a refusal and then an
// accepted f1 every test point reads as after the accepted f1 alone; and
// the faults once heard are gone.
TEST(DescribeTrace, SaysTheShapesOnceMisread)
{
    PrepareTransforms();
    RecordingSink sink;
    auto describe = [](int tp, LineType line, SyncOffset offset) {
        TraceView view = View(tp);
        view.start = TraceStart(tp);
        view.lineType = line;
        view.syncOffset = offset;
        return DescribeTrace(*TestPointBuffer(tp), view);
    };
    ClearTestPoints();
    RunOscilloscope("1000", LinearDistortion, OutOfPhaseOffset, sink);
    std::vector<std::string> alone;
    for (int tp = 1; tp <= TestPointCount; ++tp)
        alone.push_back(describe(tp, LinearDistortion, OutOfPhaseOffset));
    ClearTestPoints();
    RunOscilloscope("5000", LinearDistortion, OutOfPhaseOffset, sink);
    RunOscilloscope("1000", LinearDistortion, OutOfPhaseOffset, sink);
    EXPECT_EQ(sink.rejections.size(), 1u);
    for (int tp = 1; tp <= TestPointCount; ++tp)
        EXPECT_EQ(describe(tp, LinearDistortion, OutOfPhaseOffset), alone[tp - 1]);

    struct Case {
        const char* f1;
        LineType line;
        SyncOffset offset;
        int tp;
        const char* said;       // must be in the description
        const char* notSaid;    // must not
    };
    const Case cases[] = {
        // A line a pixel or two high, not "a complex signal with a period".
        {"1000", IdealLine, OutOfPhaseOffset, 15, "КТ 15: прямая линия на уровне 0,40 В;", "период"},
        {"1000", NonlinearDistortion, OutOfPhaseOffset, 15, "КТ 15: прямая линия на уровне 0,36 В;", "период"},
        // No period the three channels do not share.
        {"1000", LinearDistortion, InPhaseOffset, 9, "не повторяется на экране", "период"},
        // Less than two periods of 3333 µs on the screen.
        {"300", NonlinearDistortion, InPhaseOffset, 13,
         "; на экране: с 0,36 В рост до 0,59 В к 900 мкс, спад до 0,00 В к 2513 мкс", "период"},
        // Tops within 0,03 V: no envelope; the undershoots said.
        {"1000", LinearDistortion, OutOfPhaseOffset, 12, "с выбросами вниз до −0,26 В", "огибающая"},
        // Bursts with their pulses, length and period.
        {"1000", IdealLine, InPhaseOffset, 12,
         "пачками по 9 импульсов длительностью 1013 мкс, период пачек 2500 мкс", "?"},
        {"1000", IdealLine, OutOfPhaseOffset, 11,
         "пачками по 9 импульсов длительностью 1013 мкс, период пачек 2500 мкс", "?"},
        // Periods on the samples' grid.
        {"2500", IdealLine, InPhaseOffset, 5, "огибающая с периодом 400 мкс", "?"},
        {"1000", IdealLine, InPhaseOffset, 13, "синусоида, от 0,00 до 0,80 В, период 1000 мкс", "?"},
    };
    for (const Case& c : cases) {
        ClearTestPoints();
        RunOscilloscope(c.f1, c.line, c.offset, sink);
        const std::string text = describe(c.tp, c.line, c.offset);
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_EQ(text.find(c.notSaid), std::string::npos) << text;
    }
}

// After the level meter's run the description says which run the screen shows.
TEST(DescribeTrace, NamesTheLevelMetersRun)
{
    TraceView view = View(14);
    view.lineType = NonlinearDistortion;
    view.syncOffset = OutOfPhaseOffset;
    view.levelMeterRun = true;
    view.channelsOn = {false, true, true};
    EXPECT_EQ(DescribeTrace(Waveform{}, view),
              "КТ 14: сигнала нет, прямая линия на нуле; прогон измерителя уровня: линия с нелинейными "
              "искажениями, приём несинфазный, включены f2, f3 и СИ; 1 дел = 0,2 В, 125 мкс");
    view.channelsOn = {};
    view.lineType = BlankLine;
    EXPECT_NE(DescribeTrace(Waveform{}, view).find("линия не выбрана, приём несинфазный, все сигналы выключены"),
              std::string::npos);
}

// The words a screen reader hears for a scale and a level reading.
TEST(SpokenTexts, SayWhatAScaleAndAReadingMean)
{
    EXPECT_EQ(AmplitudeScaleText(3), "1 дел = 0,133 В");
    EXPECT_EQ(AmplitudeScaleText(1, "."), "1 дел = 0.4 В");
    EXPECT_EQ(TimeScaleText(1), "1 дел = 125 мкс");
    EXPECT_EQ(TimeScaleText(3), "1 дел = 41,67 мкс");
    LevelSettings settings;
    settings.channel2On = true;
    settings.lineType = IdealLine;
    EXPECT_EQ(LevelAnnouncement("-18,25 dB", settings),
              "Показание -18,25 dB; линия идеальная, приём синфазный, включены f2");
    settings = {};
    settings.syncOffset = OutOfPhaseOffset;
    EXPECT_EQ(StaleLevelAnnouncement("Сигнала нет", settings),
              "Показание Сигнала нет; линия не выбрана, приём несинфазный, все сигналы выключены. "
              "Переключатели изменены после измерения: нажмите «Измерить»");
}

// The measuring cursor reads the samples it stands on and moves among the
// trace's edges and extremes.
TEST(MeasuringCursor, ReadsAndMovesOnTheSamples)
{
    // One pulse of 1 V, two samples wide, every 20 samples (125 µs).
    const Waveform pulses = Made([](int n) { return n % 20 < 2 ? 1 : 0; });
    const TraceView view = View(4);
    EXPECT_EQ(ShownSamples(1), 598);
    EXPECT_EQ(ShownSamples(5), 120);
    EXPECT_EQ(CursorText(pulses, view, 0), "t = 0 мкс, U = 1,00 В");
    EXPECT_EQ(CursorText(pulses, view, 3, "."), "t = 18.75 мкс, U = 0.00 В");
    EXPECT_EQ(CursorText(pulses, view, 9999), "t = 3731,25 мкс, U = 0,00 В");   // held on the screen
    EXPECT_EQ(NextEdge(pulses, view, 0, 1), 2);      // the first pulse ends
    EXPECT_EQ(NextEdge(pulses, view, 2, 1), 20);     // the next one begins
    EXPECT_EQ(NextEdge(pulses, view, 20, -1), 2);
    EXPECT_EQ(NextEdge(pulses, view, 0, -1), 0);     // none before the first
    EXPECT_EQ(CursorDeltaText(pulses, view, 20, 180), "Δt = 1000 мкс, ΔU = 0,00 В, 1/Δt = 1000 Гц");
    EXPECT_EQ(CursorDeltaText(pulses, view, 20, 20), "Δt = 0 мкс, ΔU = 0,00 В");

    const Waveform sine = Made([](int n) { return std::sin(TwoPi * n / 160); });
    EXPECT_EQ(NextExtreme(sine, view, 0, true), 40);
    EXPECT_EQ(NextExtreme(sine, view, 40, true), 200);
    EXPECT_EQ(NextExtreme(sine, view, 0, false), 120);
    EXPECT_EQ(CursorText(sine, view, 40), "t = 250 мкс, U = 1,00 В");
    // A flat trace has no edges to go to.
    EXPECT_EQ(NextEdge(Waveform{}, view, 10, 1), 10);
}

// From one rising edge of channel 1's source to the next, Δt gives f1 back
// within one sample of the grid.
TEST(MeasuringCursor, GivesF1BackFromTwoEdges)
{
    PrepareTransforms();
    RecordingSink sink;
    for (const Real f1 : {777.7L, 1000.0L, 2500.0L, 3400.0L}) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1Lf", f1);
        ClearTestPoints();
        RunOscilloscope(text, IdealLine, InPhaseOffset, sink, ".");
        const TraceView view = View(1);
        const int first = NextEdge(chan1Source, view, 0, 1);
        const int second = NextEdge(chan1Source, view, NextEdge(chan1Source, view, first, 1), 1);
        ASSERT_GT(second, first) << text;
        const Real dt = (second - first) * 6.25e-6L;
        EXPECT_LE(std::fabs(1 / dt - f1), f1 * f1 * 6.25e-6L) << text;
    }
}
