// SPDX-License-Identifier: GPL-3.0-or-later
// The trace in words: hand-made waveforms of each shape, and the test points
// of real runs, at the scales the screen draws them.
#include "engine/fourier.h"
#include "engine/runs.h"
#include "engine/tracetext.h"

#include "recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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
    v.lineType = 0;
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
        {"all zero", Waveform{}, View(13), "КТ 13: прямая линия на уровне 0,00 В" + Ideal},
        {"a constant", Made([](int) { return -0.5L; }), View(1),
         "КТ 1: прямая линия на уровне −0,50 В" + Ideal},
        // 400 Hz: 2500 µs, 400 samples a period.
        {"a sine", Made([](int n) { return 0.3L * std::sin(TwoPi * n / 400); }), View(1),
         "КТ 1: синусоида, от −0,30 до 0,30 В, период 2500 мкс" + Ideal},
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
        // Pulses only while a 2500 µs rectangle is high, one burst after another.
        {"bursts", Made([](int n) { return n % 20 < 2 && n % 200 < 60 ? 1 : 0; }), View(7),
         "КТ 7: импульсы высотой 1,00 В, шириной 12,5 мкс, через 125 мкс, пачками с периодом 1250 мкс"
             + Ideal},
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
    // At q = 5 the screen shows 120 samples, 750 µs: less than one period,
    // but a rise and a fall of it.
    EXPECT_EQ(DescribeTrace(sine, View(1, 3, 5)),
              "КТ 1: синусоида, от −1,00 до 1,00 В, период 1000 мкс; линия идеальная, приём синфазный; "
              "1 дел = 0,133 В, 25 мкс");
    // Another separator, out of phase, no line chosen yet, from sample 320.
    TraceView view = View(14, 1, 3);
    view.lineType = -1;
    view.syncOffset = 3;
    view.start = 320;
    EXPECT_EQ(DescribeTrace(Made([](int n) { return n >= 320 ? 0.25L : 0; }), view, "."),
              "КТ 14: прямая линия на уровне 0.25 В; приём несинфазный; 1 дел = 0.4 В, 41.67 мкс");
}

TEST(DescribeTrace, SaysWhatARunLeavesAtItsTestPoints)
{
    PrepareTransforms();
    RecordingSink sink;
    RunOscilloscope("1000", 0, 0, sink);
    ASSERT_TRUE(sink.rejections.empty());
    struct Case {
        int testPoint;
        std::string shape;
    };
    const Case ideal[] = {
        {1, "синусоида, от −1,00 до 1,00 В, период 1000 мкс"},
        {2, "синусоида, от −1,00 до 1,00 В, период 2000 мкс"},
        // 166 samples of every 400.
        {3, "импульсы высотой 1,00 В, шириной 1038 мкс, через 2500 мкс"},
        {4, "импульсы высотой 1,00 В, шириной 12,5 мкс, через 125 мкс"},
        {5, "импульсы высотой от 0,00 до 2,00 В, шириной 12,5 мкс, через 125 мкс, огибающая с периодом 1000 мкс"},
        {7, "импульсы высотой 1,00 В, шириной 12,5 мкс, через 125 мкс, пачками"},
        // Four channels' pulses a frame, channel 3's missing while it is low.
        {8, "импульсы высотой от 0,00 до 2,00 В, шириной 12,5 мкс, через 31,25 мкс"},
        {11, "импульсы высотой от 0,00 до 2,00 В, шириной 12,5 мкс, через 125 мкс, огибающая с периодом 2000 мкс"},
        {13, "синусоида, от 0,00 до 0,80 В, период 1000 мкс"},
        {14, "синусоида, от 0,00 до 0,80 В, период 2000 мкс"},
    };
    for (const Case& c : ideal) {
        TraceView view = View(c.testPoint);
        view.start = TraceStart(c.testPoint);
        EXPECT_EQ(DescribeTrace(*TestPointBuffer(c.testPoint), view), "КТ " + std::to_string(c.testPoint)
                                                                          + ": " + c.shape + Ideal);
    }

    // The line with linear distortions smears the pulses into one another.
    RunOscilloscope("1000", 1, 0, sink);
    TraceView view = View(9);
    view.lineType = 1;
    EXPECT_EQ(DescribeTrace(lineOut, view),
              "КТ 9: сигнал сложной формы, от −0,27 до 1,55 В, период 43,75 мкс; линия с линейными "
              "искажениями, приём синфазный; 1 дел = 0,2 В, 125 мкс");
}
