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
// At least this share of zero samples makes a trace pulses rather than a signal.
constexpr Real PulseZeroShare = 0.25L;
// A trace drawn within this many pixel rows is a straight line.
constexpr int FlatRows = 2;
// A continuous signal within this share of its amplitude from a sine of the
// same extremes, period and phase is called a sine.
constexpr Real SineTolerance = 0.1L;
constexpr Real MicrosecondsPerSample = SamplePeriod * 1e6L;
// A pause longer than this many pulse spacings ends a burst of pulses.
constexpr Real BurstGap = 4;
// One frame of the multiplexer: each channel's pulse comes once a frame.
constexpr Real FrameMicroseconds = 20 * MicrosecondsPerSample;
// A period is looked for to this fraction of a sample.
constexpr int PeriodSteps = 32;
// Rises and falls smaller than this share of the trace's swing are ripples.
constexpr Real TurnShare = 0.1L;
// At most this many rises and falls are told one by one.
constexpr std::size_t MaxTurnsTold = 6;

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

// A period found on the samples, to the resolution of their grid: a whole
// number of samples, so that 400 samples read 2500 µs and not 2501.
Real OnGrid(Real microseconds)
{
    return std::round(microseconds / MicrosecondsPerSample) * MicrosecondsPerSample;
}

// Whole microseconds from 100 µs up, two decimals at most below.
std::string Microseconds(Real us, std::string_view separator)
{
    return us >= 100 ? Number(std::round(us), 0, separator) : Number(us, 2, separator, true);
}

std::string Range(Real low, Real high, std::string_view unit, std::string_view sep,
                  std::string (*format)(Real, std::string_view))
{
    const std::string a = format(low, sep), b = format(high, sep);
    return (a == b ? a : a + "–" + b) + " " + std::string(unit);
}

Real Median(std::vector<Real> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The samples' value at a fractional index, linearly interpolated.
Real At(const std::vector<Sample>& s, Real index)
{
    const std::size_t i = static_cast<std::size_t>(index);
    if (i + 1 >= s.size())
        return s.back().v;
    const Real f = index - Real(i);
    return s[i].v + (s[i + 1].v - s[i].v) * f;
}

// How far the samples stand from themselves moved by `shift` samples: the
// largest difference over the part of the screen both cover.
Real Mismatch(const std::vector<Sample>& s, Real shift)
{
    Real worst = 0;
    const Real last = Real(s.size() - 1);
    for (std::size_t k = 0; Real(k) + shift <= last; ++k)
        worst = std::max(worst, std::fabs(At(s, Real(k) + shift) - s[k].v));
    return worst;
}

// The period in samples with which the trace repeats over the screen, within
// `tolerance` volts, found to 1/PeriodSteps of a sample; 0 when it does not
// repeat at least twice. A shift counts only after the trace has moved away
// from itself by half its swing, so that a slow signal does not "repeat"
// after one sample.
Real RepeatPeriod(const std::vector<Sample>& s, Real swing, Real tolerance)
{
    const int longest = int(s.size() - 1) / 2;   // two whole periods on the screen
    if (longest < 2)
        return 0;
    std::vector<Real> d(longest + 2, 0);
    for (int shift = 1; shift <= longest + 1; ++shift)
        d[shift] = Mismatch(s, shift);
    Real step = 0;
    for (std::size_t k = 1; k < s.size(); ++k)
        step = std::max(step, std::fabs(s[k].v - s[k - 1].v));
    bool movedAway = false;
    for (int shift = 1; shift <= longest; ++shift) {
        movedAway = movedAway || d[shift] >= swing / 2;
        if (!movedAway || d[shift] > d[shift - 1] || d[shift] > d[shift + 1] || d[shift] > tolerance + step)
            continue;
        Real best = shift, bestMismatch = d[shift];
        for (int j = -PeriodSteps + 1; j < PeriodSteps; ++j) {
            const Real x = shift + Real(j) / PeriodSteps;
            const Real m = Mismatch(s, x);
            if (m < bestMismatch)
                best = x, bestMismatch = m;
        }
        if (bestMismatch <= tolerance && 2 * best <= Real(s.size() - 1))
            return best;
    }
    return 0;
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

// The period of crossings that come evenly, each within `slack` µs of their
// mean spacing; at least three of them, two whole periods. 0 otherwise.
Real EvenPeriod(const std::vector<Real>& crossings, Real slack)
{
    if (crossings.size() < 3)
        return 0;
    const Real mean = (crossings.back() - crossings.front()) / Real(crossings.size() - 1);
    for (std::size_t i = 1; i < crossings.size(); ++i)
        if (std::fabs(crossings[i] - crossings[i - 1] - mean) > slack)
            return 0;
    return mean;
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
    if (up.empty() && down.empty())
        return false;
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

struct Burst {
    std::size_t first, last;   // its pulses
    bool startSeen, endSeen;   // not cut by the screen's edges
};

// Pulses split where the pause is longer than BurstGap spacings. A burst's
// start is seen when the place of a pulse before it stands empty on the
// screen, its end when the place of one after it does.
std::vector<Burst> Bursts(const std::vector<Pulse>& pulses, Real spacing, Real screenEnd)
{
    std::vector<Burst> bursts;
    const Real gap = BurstGap * spacing;
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        if (i == 0 || pulses[i].start - pulses[i - 1].start > gap)
            bursts.push_back({i, i, i > 0 || pulses[i].start >= spacing, true});
        bursts.back().last = i;
    }
    bursts.back().endSeen = screenEnd - pulses.back().start > spacing;
    return bursts;
}

std::string Count(std::size_t n, const char* one, const char* few, const char* many)
{
    const std::size_t tens = n % 100, units = n % 10;
    const char* word = tens >= 11 && tens <= 14 ? many : units == 1 ? one : units >= 2 && units <= 4 ? few : many;
    return std::to_string(n) + " " + word;
}

std::string CountRange(std::size_t low, std::size_t high)
{
    return low == high ? Count(low, "импульс", "импульса", "импульсов")
                       : std::to_string(low) + "–" + Count(high, "импульс", "импульса", "импульсов");
}

// Pulses per burst, burst length (first pulse's start to last pulse's end)
// from the bursts seen whole, and the burst period from the starts (or ends)
// of neighbouring bursts.
std::string DescribeBursts(const std::vector<Pulse>& pulses, const std::vector<Burst>& bursts, std::string_view sep)
{
    std::vector<std::size_t> counts;
    std::vector<Real> lengths, periods;
    for (std::size_t b = 0; b < bursts.size(); ++b) {
        const Burst& x = bursts[b];
        const Real end = pulses[x.last].start + pulses[x.last].width;
        if (x.startSeen && x.endSeen) {
            counts.push_back(x.last - x.first + 1);
            lengths.push_back(end - pulses[x.first].start);
        }
        if (b == 0)
            continue;
        const Burst& before = bursts[b - 1];
        if (before.startSeen && x.startSeen)
            periods.push_back(pulses[x.first].start - pulses[before.first].start);
        else if (before.endSeen && x.endSeen)
            periods.push_back(end - (pulses[before.last].start + pulses[before.last].width));
    }
    std::string text = ", пачками";
    if (!counts.empty()) {
        const auto [low, high] = std::minmax_element(counts.begin(), counts.end());
        const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
        text += " по " + CountRange(*low, *high) + " длительностью " +
                Range(*shortest, *longest, "мкс", sep, Microseconds);
    }
    if (!periods.empty()) {
        const auto [low, high] = std::minmax_element(periods.begin(), periods.end());
        text += ", период пачек " + Range(*low, *high, "мкс", sep, Microseconds);
    }
    return text;
}

// The period of the pulses' heights (one pulse a frame, heights following a
// signal): from the even crossings of their middle height. 0 when the heights
// do not repeat twice on the screen.
Real EnvelopePeriod(const std::vector<Pulse>& pulses, Real low, Real high, Real spacing)
{
    std::vector<Sample> peaks;
    for (const Pulse& p : pulses)
        peaks.push_back({p.start, p.peak});
    std::vector<Real> up, down;
    Crossings(peaks, (high + low) / 2, up, down);
    const Real period = EvenPeriod(up.size() >= down.size() ? up : down, spacing);
    return period > 2 * spacing ? period : 0;
}

std::string DescribePulses(const std::vector<Sample>& s, const std::vector<Pulse>& pulses, Real pixel,
                           std::string_view sep)
{
    Real low = pulses.front().peak, high = low, lowest = s.front().v;
    std::vector<Real> widths, spacings;
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        low = std::min(low, pulses[i].peak);
        high = std::max(high, pulses[i].peak);
        widths.push_back(pulses[i].width);
        if (i > 0)
            spacings.push_back(pulses[i].start - pulses[i - 1].start);
    }
    for (const Sample& x : s)
        lowest = std::min(lowest, x.v);
    // Heights that differ by no more than a pixel look the same on the screen.
    const bool sameHeight = high - low <= pixel;
    std::string text = "импульсы высотой ";
    text += sameHeight || Volts(low, sep) == Volts(high, sep)
                ? Volts(high, sep) + " В"
                : "от " + Volts(low, sep) + " до " + Volts(high, sep) + " В";
    text += ", шириной " + Microseconds(Median(widths), sep) + " мкс";
    // Where the line rings, the pulses swing below the zero line.
    if (lowest < -pixel && lowest < low)
        text += ", с выбросами вниз до " + Volts(lowest, sep) + " В";
    if (spacings.empty())
        return text;
    const Real spacing = Median(spacings);
    text += ", через " + Microseconds(spacing, sep) + " мкс";

    // Gaps of several spacings split the pulses into bursts (channel 3's
    // samples of its rectangular pulses).
    const std::vector<Burst> bursts = Bursts(pulses, spacing, s.back().t + MicrosecondsPerSample);
    if (bursts.size() >= 2)
        return text + DescribeBursts(pulses, bursts, sep);
    if (!sameHeight && spacing >= FrameMicroseconds) {
        // One pulse a frame, with heights that follow a signal: the period
        // of their envelope. (On the line the channels' pulses alternate.)
        const Real envelope = EnvelopePeriod(pulses, low, high, spacing);
        if (envelope > 0)
            text += ", огибающая с периодом " + Microseconds(OnGrid(envelope), sep) + " мкс";
    }
    return text;
}

struct Turn {
    Real t, v;     // where a rise or fall ends: µs, volts
    bool rise;
    std::size_t k; // its sample
};

// The rises and falls of the samples, each ending at its extreme; ripples
// smaller than `least` volts are part of the move they ride on. The last
// move ends at the screen's edge.
std::vector<Turn> Turns(const std::vector<Sample>& s, Real least)
{
    std::vector<Turn> turns;
    std::size_t extreme = 0;
    int direction = 0;   // +1 rising, −1 falling, 0 not yet known
    for (std::size_t k = 0; k < s.size(); ++k) {
        const Real v = s[k].v;
        if (direction == 0) {
            if (std::fabs(v - s.front().v) >= least)
                direction = v > s.front().v ? 1 : -1, extreme = k;
            continue;
        }
        if ((v - s[extreme].v) * direction > 0) {
            extreme = k;
        } else if ((s[extreme].v - v) * direction >= least) {
            turns.push_back({s[extreme].t, s[extreme].v, direction > 0, extreme});
            direction = -direction;
            extreme = k;
        }
    }
    if (direction != 0)
        turns.push_back({s.back().t, s.back().v, direction > 0, s.size() - 1});
    return turns;
}

std::string DescribeSignal(const std::vector<Sample>& s, Real low, Real high, Real pixel, std::string_view sep)
{
    const Real repeat = RepeatPeriod(s, high - low, pixel);
    const std::vector<Turn> turns = Turns(s, std::max(TurnShare * (high - low), 2 * pixel));
    Real sinePeriod = repeat * MicrosecondsPerSample;
    if (sinePeriod == 0 && turns.size() >= 3)
        sinePeriod = 2 * (turns[1].t - turns[0].t);   // from one whole half-wave
    // Without a whole half-wave on the screen the shape is not named.
    std::string text = IsSine(s, low, high, sinePeriod) ? "синусоида"
                       : sinePeriod > 0                  ? "сигнал сложной формы"
                                                         : "сигнал";
    text += ", от " + Volts(low, sep) + " до " + Volts(high, sep) + " В";
    if (repeat > 0)
        return text + ", период " + Microseconds(OnGrid(repeat * MicrosecondsPerSample), sep) + " мкс";
    if (turns.size() > MaxTurnsTold)
        return text + ", не повторяется на экране";
    // Less than two periods on the screen: what it does, move by move.
    text += "; на экране: с " + Volts(s.front().v, sep) + " В";
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const bool edge = i + 1 == turns.size();
        text += std::string(i ? "," : "") + (turns[i].rise ? " рост до " : " спад до ") + Volts(turns[i].v, sep) +
                " В" + (edge ? " у края экрана" : " к " + Microseconds(turns[i].t, sep) + " мкс");
    }
    return text;
}

std::string Shape(const std::vector<Sample>& s, const TraceView& view, std::string_view sep)
{
    Real low = s.front().v, high = low;
    int zeros = 0, top = ScreenHeight, bottom = -1;
    for (std::size_t k = 0; k < s.size(); ++k) {
        const Sample& x = s[k];
        low = std::min(low, x.v);
        high = std::max(high, x.v);
        zeros += std::fabs(x.v) <= ZeroVolts;
        const int y = TracePoint(int(k), x.v, view.p, view.q, view.baseline).y;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // A trace drawn within a pixel or two is a straight line, whatever
    // ripple its samples carry.
    if (bottom - top <= FlatRows) {
        if (top == view.baseline && bottom == view.baseline)
            return "сигнала нет, прямая линия на нуле";
        return "прямая линия на уровне " + Volts((high + low) / 2, sep) + " В";
    }
    const Real pixel = 1 / PixelsPerVolt(view.p);
    if (zeros >= PulseZeroShare * Real(s.size())) {
        const std::vector<Pulse> pulses = Pulses(s);
        if (!pulses.empty())
            return DescribePulses(s, pulses, pixel, sep);
    }
    return DescribeSignal(s, low, high, pixel, sep);
}

std::string LineText(LineType lineType)
{
    switch (lineType) {
    case IdealLine: return "; линия идеальная";
    case LinearDistortion: return "; линия с линейными искажениями";
    case NonlinearDistortion: return "; линия с нелинейными искажениями";
    case BlankLine: return "; линия не выбрана";
    case NoLineChosen: break;
    }
    return "";
}

// The level meter's switches: which of the transmitter's signals were on.
std::string Switches(const std::array<bool, 3>& on)
{
    static const char* const names[] = {"f1", "f2", "f3 и СИ"};
    std::string list;
    for (int i = 0; i < 3; ++i)
        if (on[i])
            list += std::string(list.empty() ? "" : ", ") + names[i];
    return list.empty() ? ", все сигналы выключены" : ", включены " + list;
}

}  // namespace

int ShownSamples(int q)
{
    return std::min(TracePoints, (ScreenWidth - 1) / PixelsPerSample(q) + 1);
}

namespace {

// Only the samples that land on the screen: at time scale q the trace's
// 600·q pixels run past the screen's right edge.
std::vector<Sample> ShownPart(const Waveform& w, const TraceView& view)
{
    std::vector<Sample> samples;
    for (int k = 0; k < ShownSamples(view.q) && view.start + k < BufferSamples; ++k)
        samples.push_back({Real(k) * MicrosecondsPerSample, w[view.start + k]});
    return samples;
}

}  // namespace

std::string DescribeTrace(const Waveform& w, const TraceView& view, std::string_view decimalSeparator)
{
    const std::vector<Sample> samples = ShownPart(w, view);
    bool clipped = false;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const int y = TracePoint(int(k), samples[k].v, view.p, view.q, view.baseline).y;
        clipped = clipped || y < 0 || y >= ScreenHeight;
    }
    std::string text = "КТ " + std::to_string(view.testPoint) + ": ";
    text += samples.empty() ? std::string("нет отсчётов") : Shape(samples, view, decimalSeparator);
    if (clipped)
        text += " (выходит за край экрана)";
    std::string line = LineText(view.lineType);
    if (view.levelMeterRun && !line.empty()) {
        text += "; прогон измерителя уровня";
        line = ":" + line.substr(1);
    }
    text += line;
    text += view.syncOffset == InPhaseOffset ? ", приём синфазный" : ", приём несинфазный";
    if (view.lineType == NoLineChosen)
        text.replace(text.rfind(", приём"), 2, "; ");
    if (view.levelMeterRun)
        text += Switches(view.channelsOn);
    text += "; " + AmplitudeScaleText(view.p, decimalSeparator) + ", "
            + Number(DivisionMicroseconds(view.q), 2, decimalSeparator, true) + " мкс";
    return text;
}

std::string AmplitudeScaleText(int p, std::string_view decimalSeparator)
{
    return "1 дел = " + Number(DivisionVolts(p), 3, decimalSeparator, true) + " В";
}

std::string TimeScaleText(int q, std::string_view decimalSeparator)
{
    return "1 дел = " + Number(DivisionMicroseconds(q), 2, decimalSeparator, true) + " мкс";
}

std::string LevelAnnouncement(const std::string& reading, const LevelSettings& settings)
{
    const std::string line = LineText(settings.lineType);
    std::string text = "Показание " + reading + ";" + line.substr(1);
    text += settings.syncOffset == InPhaseOffset ? ", приём синфазный" : ", приём несинфазный";
    return text + Switches({settings.channel1On, settings.channel2On, settings.channel3On});
}

std::string StaleLevelAnnouncement(const std::string& reading, const LevelSettings& settings)
{
    return LevelAnnouncement(reading, settings) + ". Переключатели изменены после измерения: нажмите «Измерить»";
}

std::string CursorText(const Waveform& w, const TraceView& view, int k, std::string_view decimalSeparator)
{
    const std::vector<Sample> s = ShownPart(w, view);
    if (s.empty())
        return {};
    k = std::clamp(k, 0, int(s.size()) - 1);
    return "t = " + Number(s[k].t, 2, decimalSeparator, true) + " мкс, U = " + Volts(s[k].v, decimalSeparator) + " В";
}

std::string CursorDeltaText(const Waveform& w, const TraceView& view, int reference, int k,
                            std::string_view decimalSeparator)
{
    const std::vector<Sample> s = ShownPart(w, view);
    if (s.empty())
        return {};
    const int last = int(s.size()) - 1;
    reference = std::clamp(reference, 0, last);
    k = std::clamp(k, 0, last);
    const Real dt = std::fabs(s[k].t - s[reference].t);
    std::string text = "Δt = " + Number(dt, 2, decimalSeparator, true) + " мкс, ΔU = " +
                       Volts(s[k].v - s[reference].v, decimalSeparator) + " В";
    if (dt > 0)
        text += ", 1/Δt = " + Number(1e6L / dt, 1, decimalSeparator, true) + " Гц";
    return text;
}

int NextEdge(const Waveform& w, const TraceView& view, int k, int direction)
{
    const std::vector<Sample> s = ShownPart(w, view);
    if (s.empty())
        return k;
    const auto [low, high] = std::minmax_element(s.begin(), s.end(), [](const Sample& a, const Sample& b) {
        return a.v < b.v;
    });
    const Real mid = (low->v + high->v) / 2;
    if (high->v - low->v <= 1 / PixelsPerVolt(view.p))
        return k;   // a flat trace has no edges
    for (int j = k + direction; j >= 1 && j < int(s.size()); j += direction)
        if ((s[j - 1].v < mid) != (s[j].v < mid))
            return j;
    return k;
}

int NextExtreme(const Waveform& w, const TraceView& view, int k, bool maximum)
{
    const std::vector<Sample> s = ShownPart(w, view);
    if (s.empty())
        return k;
    Real low = s.front().v, high = low;
    for (const Sample& x : s)
        low = std::min(low, x.v), high = std::max(high, x.v);
    const Real pixel = 1 / PixelsPerVolt(view.p);
    for (const Turn& turn : Turns(s, std::max(TurnShare * (high - low), 2 * pixel)))
        if (int(turn.k) > k && turn.rise == maximum && turn.k + 1 < s.size())
            return int(turn.k);
    return k;
}
