// SPDX-License-Identifier: GPL-3.0-or-later
// tracetext : reading a trace's shape from its samples and saying it in words.
#include "engine/tracetext.h"

#include "engine/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A sample this close to 0 V lies on the zero line: between pulses the
// engine's buffers hold exact zeros.
constexpr Real ZeroVolts = 1e-9L;
// A trace whose samples differ by less than this is a flat line.
constexpr Real FlatVolts = 1e-9L;
// At least this share of zero samples makes a trace pulses rather than a signal.
constexpr Real PulseZeroShare = 0.25L;
// Pulse heights closer than this together are one height.
constexpr Real SameHeight = 0.005L;
// A continuous signal within this share of its amplitude from a sine of the
// same extremes, period and phase is called a sine.
constexpr Real SineTolerance = 0.1L;
constexpr Real MicrosecondsPerSample = SamplePeriod * 1e6L;
// A pause longer than this many pulse spacings ends a burst of pulses.
constexpr Real BurstGap = 4;
// One frame of the multiplexer: each channel's pulse comes once a frame.
constexpr Real FrameMicroseconds = 20 * MicrosecondsPerSample;

struct Sample {
    Real t;   // microseconds from the left edge of the screen
    Real v;   // volts
};

// x with `decimals` digits after the separator and a true minus sign; trailing
// zeros dropped when trim is set.
std::string Number(Real x, int decimals, std::string_view separator, bool trim = false)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, std::fabs(x));
    std::string digits(buffer);
    if (trim && digits.find('.') != std::string::npos) {
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.')
            digits.pop_back();
    }
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    const std::size_t dot = digits.find('.');
    if (dot != std::string::npos)
        digits.replace(dot, 1, separator);
    return (x < 0 && !zero ? "\u2212" : "") + digits;
}

std::string Volts(Real v, std::string_view separator)
{
    return Number(v, 2, separator);
}

// Whole microseconds from 100 µs up, two decimals at most below.
std::string Microseconds(Real us, std::string_view separator)
{
    return us >= 100 ? Number(std::round(us), 0, separator) : Number(us, 2, separator, true);
}

Real Median(std::vector<Real> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The instants where the samples cross `level`, linearly interpolated; up
// collects the rising crossings, down the falling ones.
void Crossings(const std::vector<Sample>& s, Real level, std::vector<Real>& up, std::vector<Real>& down)
{
    for (std::size_t i = 1; i < s.size(); ++i) {
        const Real a = s[i - 1].v - level, b = s[i].v - level;
        if ((a < 0) == (b < 0))
            continue;
        const Real t = s[i - 1].t + (s[i].t - s[i - 1].t) * (a / (a - b));
        (a < 0 ? up : down).push_back(t);
    }
}

// The period of samples that swing about `level`: from the first to the last
// rising crossing, or, with only one of them, twice the time from a rising to
// a falling crossing. 0 when the screen shows too little of it.
Real Period(const std::vector<Sample>& s, Real level)
{
    std::vector<Real> up, down;
    Crossings(s, level, up, down);
    if (up.size() >= 2)
        return (up.back() - up.front()) / Real(up.size() - 1);
    if (down.size() >= 2)
        return (down.back() - down.front()) / Real(down.size() - 1);
    if (up.size() == 1 && down.size() == 1)
        return 2 * std::fabs(down.front() - up.front());
    return 0;
}

// Whether the samples follow a sine of their extremes and period, with the
// phase of their first rising (or falling) crossing.
bool IsSine(const std::vector<Sample>& s, Real low, Real high, Real period)
{
    if (period <= 0)
        return false;
    const Real mid = (high + low) / 2, amplitude = (high - low) / 2;
    std::vector<Real> up, down;
    Crossings(s, mid, up, down);
    const Real phase = !up.empty() ? up.front() : down.front() - period / 2;
    for (const Sample& x : s) {
        const Real sine = mid + amplitude * std::sin(TwoPi * (x.t - phase) / period);
        if (std::fabs(x.v - sine) > SineTolerance * amplitude)
            return false;
    }
    return true;
}

struct Pulse {
    Real start;   // microseconds
    Real width;   // microseconds
    Real peak;    // volts, the sample farthest from 0
};

std::vector<Pulse> Pulses(const std::vector<Sample>& s)
{
    std::vector<Pulse> pulses;
    for (std::size_t i = 0; i < s.size();) {
        if (std::fabs(s[i].v) <= ZeroVolts) {
            ++i;
            continue;
        }
        Pulse pulse{s[i].t, 0, s[i].v};
        std::size_t j = i;
        for (; j < s.size() && std::fabs(s[j].v) > ZeroVolts; ++j)
            if (std::fabs(s[j].v) > std::fabs(pulse.peak))
                pulse.peak = s[j].v;
        pulse.width = Real(j - i) * MicrosecondsPerSample;
        pulses.push_back(pulse);
        i = j;
    }
    return pulses;
}

std::string DescribePulses(const std::vector<Pulse>& pulses, std::string_view sep)
{
    Real low = pulses.front().peak, high = low;
    std::vector<Real> widths, spacings;
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        low = std::min(low, pulses[i].peak);
        high = std::max(high, pulses[i].peak);
        widths.push_back(pulses[i].width);
        if (i > 0)
            spacings.push_back(pulses[i].start - pulses[i - 1].start);
    }
    std::string text = "импульсы высотой ";
    text += high - low < SameHeight ? Volts(high, sep) + " В"
                                    : "от " + Volts(low, sep) + " до " + Volts(high, sep) + " В";
    text += ", шириной " + Microseconds(Median(widths), sep) + " мкс";
    if (spacings.empty())
        return text;
    const Real spacing = Median(spacings);
    text += ", через " + Microseconds(spacing, sep) + " мкс";

    // Gaps of several spacings split the pulses into bursts (channel 3's
    // samples of its rectangular pulses).
    std::vector<Real> burstStarts;
    for (std::size_t i = 1; i < pulses.size(); ++i)
        if (pulses[i].start - pulses[i - 1].start > BurstGap * spacing)
            burstStarts.push_back(pulses[i].start);
    if (burstStarts.size() >= 2) {
        const Real burstPeriod = (burstStarts.back() - burstStarts.front()) / Real(burstStarts.size() - 1);
        text += ", пачками с периодом " + Microseconds(burstPeriod, sep) + " мкс";
    } else if (burstStarts.size() == 1) {
        text += ", пачками";
    } else if (high - low >= SameHeight && spacing >= FrameMicroseconds) {
        // One pulse a frame, with heights that follow a signal: the period
        // of their envelope. (On the line the channels' pulses alternate.)
        std::vector<Sample> peaks;
        for (const Pulse& p : pulses)
            peaks.push_back({p.start, p.peak});
        const Real envelope = Period(peaks, (high + low) / 2);
        if (envelope > 2 * spacing)
            text += ", огибающая с периодом " + Microseconds(envelope, sep) + " мкс";
    }
    return text;
}

std::string DescribeSignal(const std::vector<Sample>& s, Real low, Real high, std::string_view sep)
{
    const Real period = Period(s, (high + low) / 2);
    std::string text = IsSine(s, low, high, period) ? "синусоида" : "сигнал сложной формы";
    text += ", от " + Volts(low, sep) + " до " + Volts(high, sep) + " В";
    if (period > 0)
        text += ", период " + Microseconds(period, sep) + " мкс";
    return text;
}

std::string Shape(const std::vector<Sample>& s, std::string_view sep)
{
    Real low = s.front().v, high = low;
    int zeros = 0;
    for (const Sample& x : s) {
        low = std::min(low, x.v);
        high = std::max(high, x.v);
        zeros += std::fabs(x.v) <= ZeroVolts;
    }
    if (high - low <= FlatVolts)
        return "прямая линия на уровне " + Volts(high, sep) + " В";
    if (zeros >= PulseZeroShare * Real(s.size())) {
        const std::vector<Pulse> pulses = Pulses(s);
        if (!pulses.empty())
            return DescribePulses(pulses, sep);
    }
    return DescribeSignal(s, low, high, sep);
}

std::string LineText(int lineType)
{
    switch (lineType) {
    case 0: return "; линия идеальная";
    case 1: return "; линия с линейными искажениями";
    case 2: return "; линия с нелинейными искажениями";
    case 3: return "; линия не выбрана";
    default: return "";
    }
}

}  // namespace

std::string DescribeTrace(const Waveform& w, const TraceView& view, std::string_view decimalSeparator)
{
    // Only the samples that land on the screen: at time scale q the trace's
    // 600·q pixels run past the screen's right edge.
    const int shown = std::min(TracePoints, (ScreenWidth - 1) / PixelsPerSample(view.q) + 1);
    std::vector<Sample> samples;
    bool clipped = false;
    for (int k = 0; k < shown && view.start + k < BufferSamples; ++k) {
        const Real v = w[view.start + k];
        samples.push_back({Real(k) * MicrosecondsPerSample, v});
        const int y = TracePoint(k, v, view.p, view.q, view.baseline).y;
        clipped = clipped || y < 0 || y >= ScreenHeight;
    }
    std::string text = "КТ " + std::to_string(view.testPoint) + ": ";
    text += samples.empty() ? std::string("нет отсчётов") : Shape(samples, decimalSeparator);
    if (clipped)
        text += " (выходит за край экрана)";
    text += LineText(view.lineType);
    text += view.syncOffset == 0 ? ", приём синфазный" : ", приём несинфазный";
    if (view.lineType < 0)
        text.replace(text.rfind(", приём"), 2, "; ");
    text += "; 1 дел = " + Number(DivisionVolts(view.p), 3, decimalSeparator, true) + " В, "
            + Number(DivisionMicroseconds(view.q), 2, decimalSeparator, true) + " мкс";
    return text;
}
