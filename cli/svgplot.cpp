// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/svgplot.h"

#include "engine/fourier.h"
#include "engine/realtext.h"
#include "engine/screen.h"
#include "cli/picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The picture shows the screen as on a display 768 pixels high or taller.
constexpr int Baseline = ScreenBaseline(TallDisplay);

// Every argument is taken as a double, so integer arguments such as Left reach the format as
// doubles and are printed with %.0f. Output longer than 159 characters is cut short.
std::string Format(const char* fmt, double a, double b = 0, double c = 0, double d = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    return text;
}

// The screen's graticule, each line cut where the screen ends and centred on
// its pixel column or row.
void AddGrid(Picture& picture)
{
    for (const GridLine& line : Graticule()) {
        // A grid line the screen shows none of is left out.
        const int length = ShownLength(line);
        if (length == 0)
            continue;
        // Adding 0.5 puts a one-unit line in the middle of its pixel: a line at 10 is drawn at
        // 10.5 and covers 10 to 11 exactly.
        const double at = line.at + 0.5;
        Shape shape;
        shape.kind = Shape::Kind::Line;
        shape.xy = line.vertical ? std::vector<double>{at, 0, at, double(length)}
                                 : std::vector<double>{0, at, double(length), at};
        shape.stroke = "#c0c0c0";
        shape.crisp = true;
        picture.shapes.push_back(shape);
    }
}

// A number for SVG: up to two decimals, no trailing zeros ("20.5", "0", "487").
std::string Number(double value)
{
    char text[40];
    // %.2f always prints a decimal point, so stripping zeros stops there. For example, -0.001
    // prints "-0.00", then becomes "-0." and "-0", and the last check turns it into "0".
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

// The stroke and fill of a shape as SVG attributes.
std::string Paint(const Shape& shape)
{
    // Fill is always written. Stroke attributes are written only for a stroked shape, so every
    // other shape keeps SVG's default of no stroke.
    std::string out = " fill=\"" + shape.fill + "\"";
    if (shape.stroke != "none") {
        out += " stroke=\"" + shape.stroke + "\" stroke-width=\"" + Number(shape.strokeWidth) + "\"";
        // Matches the cosmetic pen that picturepaint uses for a hairline.
        if (shape.hairline)
            out += " vector-effect=\"non-scaling-stroke\"";
        if (shape.roundJoins)
            out += " stroke-linejoin=\"round\"";
    }
    return out;
}

// The length of the UTF-8 sequence at text[i], with its code point, or 0
// when the bytes there are not one (overlong, a surrogate, cut short).
int DecodeUtf8(const std::string& text, std::size_t i, char32_t& code)
{
    const unsigned char lead = text[i];
    int length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and above could only
    // start code points past U+10FFFF, so both fall to the final else.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is rejected before any continuation byte is read.
    if (i + length > text.size())
        return 0;
    for (int j = 1; j < length; ++j) {
        const unsigned char next = text[i + j];
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    // least[length] is the smallest code point that needs that many bytes. E0 80 80 decodes to 0,
    // which is below 0x800, so it is rejected as overlong.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// The characters XML text may hold.
bool AllowedInXml(char32_t code)
{
    // These are the characters XML 1.0 allows; code points above 0x10FFFF never get here because
    // DecodeUtf8 rejects them.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
}

// A decimal point in printed digits turned into the comma.
std::string WithComma(std::string digits)
{
    for (char& c : digits)
        if (c == '.')
            c = ',';
    return digits;
}

// The tick spacing for span: 1, 2 or 5 times a power of ten, the smallest
// that needs no more than maxIntervals intervals.
double RoundStep(double span, int maxIntervals)
{
    // For span 487 and 5 intervals: least is 97.4 and power is 10; 10, 20 and 50 are all too
    // small, so 100 is returned. The 1e-12 tolerance keeps an exact fit, such as span 1 giving
    // 0.2, from being lost to rounding in log10 and pow.
    const double least = span / maxIntervals;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= least * (1 - 1e-12))
            return m * power;
    return 10 * power;
}

// A tick at a whole multiple of step, with the digits step needs and no
// trailing zeros: "0", "0,05", "2,5", "-40".
std::string TickLabel(double value, double step)
{
    // A tick computed as bottom + i * step can come out a hair off zero, or as -0; anything within
    // a millionth of a step prints as "0".
    if (std::fabs(value) < step * 1e-6)
        return "0";
    // Step 0.05 gives ceil(1.301) = 2 decimals and step 10 gives 0. The 1e-9 keeps step 0.1 at 1
    // decimal instead of 2.
    const int decimals = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
    char text[40];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string label = text;
    // Zeros are stripped only after a decimal point, so "-40" keeps its zero while "2.50" becomes
    // "2.5".
    if (label.find('.') != std::string::npos) {
        label.erase(label.find_last_not_of('0') + 1);
        if (label.back() == '.')
            label.pop_back();
    }
    return WithComma(label);
}

}  // namespace

std::string XmlEscape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const int length = DecodeUtf8(text, i, code);
        // Bytes that do not decode give one U+FFFD and move on by one byte. A decoded character
        // that XML forbids, such as 0x01, gives one U+FFFD for its whole sequence.
        if (length == 0 || !AllowedInXml(code)) {
            out += "\uFFFD";
            i += std::max(length, 1);
            continue;
        }
        // Only these four characters are escaped. Every attribute this file writes is in double
        // quotes, so an apostrophe can stay as it is.
        switch (code) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

std::string DecimalComma(Real value)
{
    char digits[64];
    // -0 compares equal to 0, so negative zero is printed as plain zero.
    const auto end = RealToChars(digits, digits + sizeof digits, value == 0 ? Real(0) : value).ptr;
    return WithComma(std::string(digits, end));
}

std::string ScaleText(ScreenScale scale)
{
    // Volts are printed with %.3g and microseconds with %.4g before the points become commas, so
    // 0.5 V shows as "0,5".
    return WithComma(Format("1 дел = %.3g В по вертикали, %.4g мкс по горизонтали",
                            double(DivisionVolts(scale.ampl)), double(DivisionMicroseconds(scale.time))));
}

std::string PictureSvg(const Picture& picture)
{
    // The shown height keeps the picture's proportions, rounded down: a 400 by 300 picture shown
    // 700 wide is 525 high.
    const double shownHeight = std::floor(picture.shownWidth * picture.height / picture.width);
    // The viewBox is in the picture's own units, so a viewer scales every shape to the width and
    // height in px.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(picture.shownWidth) +
                      "\" height=\"" + Number(shownHeight) + "\" viewBox=\"0 0 " + Number(picture.width) + " " +
                      Number(picture.height) + "\" font-family=\"Arial, Liberation Sans, sans-serif\">";
    if (!picture.title.empty())
        svg += "<title>" + XmlEscape(picture.title) + "</title>";
    // The pointer is into picture.shapes, which does not change during the loop.
    const Shape* group = nullptr;   // the graticule's lines share one group's style
    for (const Shape& shape : picture.shapes) {
        const bool grouped = shape.kind == Shape::Kind::Line;
        // A run of Line shapes with the same stroke, width and crispness shares one <g>. Any other
        // shape, or a Line that differs, closes the group, and a Line then opens a new one.
        if (group && (!grouped || shape.stroke != group->stroke || shape.strokeWidth != group->strokeWidth ||
                      shape.crisp != group->crisp)) {
            svg += "</g>";
            group = nullptr;
        }
        if (grouped && !group) {
            group = &shape;
            svg += "<g stroke=\"" + shape.stroke + "\" stroke-width=\"" + Number(shape.strokeWidth) + "\"" +
                   (shape.crisp ? " shape-rendering=\"crispEdges\"" : "") + ">";
        }
        const auto& v = shape.xy;
        switch (shape.kind) {
        case Shape::Kind::Line:
            // A line element carries only its coordinates and takes its paint from the enclosing
            // group.
            svg += "<line x1=\"" + Number(v[0]) + "\" y1=\"" + Number(v[1]) + "\" x2=\"" + Number(v[2]) + "\" y2=\"" +
                   Number(v[3]) + "\"/>";
            break;
        case Shape::Kind::Rect:
            svg += "<rect x=\"" + Number(v[0]) + "\" y=\"" + Number(v[1]) + "\" width=\"" + Number(v[2]) +
                   "\" height=\"" + Number(v[3]) + "\"" + Paint(shape) + "/>";
            break;
        case Shape::Kind::Polyline:
        case Shape::Kind::Polygon: {
            svg += shape.kind == Shape::Kind::Polyline ? "<polyline" : "<polygon";
            svg += Paint(shape) + " points=\"";
            for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
                if (k > 0)
                    svg += ' ';
                svg += Number(v[k]);
                svg += ',';
                svg += Number(v[k + 1]);
            }
            svg += "\"/>";
            break;
        }
        case Shape::Kind::Text:
            // No fill attribute is written, so the text takes SVG's default black.
            svg += "<text x=\"" + Number(v[0]) + "\" y=\"" + Number(v[1]) + "\" font-size=\"" + Number(shape.fontSize) +
                   "\">" + XmlEscape(shape.text) + "</text>";
            break;
        }
    }
    // Closes the group a final Line left open.
    if (group)
        svg += "</g>";
    return svg + "</svg>";
}

Picture ScreenPicture(const Waveform& w, std::int32_t start, ScreenScale scale, const std::string& caption,
                      int width, double trace, bool zeroWords)
{
    // The picture is the screen itself: its viewport clips the trace exactly as
    // the bitmap does (a value of 2 at p = 4 leaves the top, q = 5 the right edge).
    Picture picture;
    // Picture units are screen pixels, so trace points need no conversion.
    picture.width = ScreenWidth;
    picture.height = ScreenHeight;
    picture.shownWidth = width;
    picture.title = caption;
    // The returned reference lasts only until the next push_back. Each caller finishes with it
    // before calling add again.
    auto add = [&](Shape::Kind kind, std::vector<double> xy, const char* stroke, const char* fill) -> Shape& {
        Shape shape;
        shape.kind = kind;
        shape.xy = std::move(xy);
        shape.stroke = stroke;
        shape.fill = fill;
        picture.shapes.push_back(shape);
        return picture.shapes.back();
    };
    // Drawn first, so the grid and trace lie over the white background and black border.
    add(Shape::Kind::Rect, {0, 0, ScreenWidth, ScreenHeight}, "black", "white");
    AddGrid(picture);
    // 0 V: the zero line lies between two grid lines, so on paper the
    // one-sided pulses could not be read without a mark at its height.
    add(Shape::Kind::Polygon, {0, Baseline - 9.0, 14, double(Baseline), 0, Baseline + 9.0}, "none", "black");
    if (zeroWords) {
        Shape& words = add(Shape::Kind::Text, {3, Baseline + 30.0}, "none", "black");
        words.fontSize = 22;
        words.text = "0 В";
    }
    // The same points as the screen: from the baseline at x = 0, then the
    // trace's samples where TracePoint puts them. The trace stays a pixel wide
    // when the picture is shown smaller, as in the report.
    Shape& line = add(Shape::Kind::Polyline, {0.5, Baseline + 0.5}, "black", "none");
    // When trace is positive it is a width in picture units with round joins; otherwise the trace
    // is a one-pixel hairline.
    line.strokeWidth = trace > 0 ? trace : 1;
    line.hairline = trace <= 0;
    line.roundJoins = trace > 0;
    // At most TracePoints samples are read, never past the end of the buffer. The first point
    // beyond the right edge is still added before the loop stops, so the line runs on to the edge
    // and the viewport clips it.
    for (std::int32_t i = start; i < std::min(start + TracePoints, BufferSamples); ++i) {
        const ScreenPoint at = TracePoint(i - start, w[i], scale.ampl, scale.time, Baseline);
        line.xy.push_back(at.x + 0.5);
        line.xy.push_back(at.y + 0.5);
        if (at.x > ScreenWidth)
            break;
    }
    if (!caption.empty()) {
        // A white band 34 units high, inside the one-unit border, keeps the trace from running
        // under the two caption lines. The lines sit 22 and 7 units above the bottom.
        add(Shape::Kind::Rect, {1, ScreenHeight - 35.0, ScreenWidth - 2.0, 34}, "none", "white");
        Shape& name = add(Shape::Kind::Text, {4, ScreenHeight - 22.0}, "none", "black");
        name.fontSize = 11;
        name.text = caption;
        Shape& scaleText = add(Shape::Kind::Text, {4, ScreenHeight - 7.0}, "none", "black");
        scaleText.fontSize = 11;
        scaleText.text = ScaleText(scale);
    }
    return picture;
}

std::string ScreenSvg(const Waveform& w, std::int32_t start, ScreenScale scale, const std::string& caption,
                      int width, double trace, bool zeroWords)
{
    return PictureSvg(ScreenPicture(w, start, scale, caption, width, trace, zeroWords));
}

std::vector<double> HarmonicValues(const Waveform& w, int kMax, bool decibels, Real scale)
{
    // The arrays hold MaxHarmonic + 1 values, which bounds kMax.
    Real a[MaxHarmonic + 1], b[MaxHarmonic + 1];
    AnalyseWindow(w, kMax, a, b);
    std::vector<double> value(kMax + 1);
    value[0] = double(std::fabs(FourierCoefficient(w) * 0.5L * scale));
    for (int k = 1; k <= kMax; ++k)
        value[k] = double(std::hypot(a[k], b[k]) * std::fabs(scale));
    if (decibels) {
        // The constant term's level is 20·lg of its size. Each harmonic's is 10·lg(v²/2), the mean
        // square of a sine of amplitude v: 1 V gives about -3,01 dB. A zero value gives -inf.
        value[0] = 20 * std::log10(value[0]);
        for (int k = 1; k <= kMax; ++k)
            value[k] = 10 * std::log10(value[k] * value[k] / 2);
    }
    return value;
}

double MeterFloor(const std::vector<double>& levels)
{
    std::vector<double> sorted;
    double total = 0;
    for (double level : levels)
        if (std::isfinite(level)) {
            sorted.push_back(level);
            // Levels are turned back into powers so that what is dropped can be measured against
            // the total. Infinite levels, which add nothing, are left out.
            total += std::pow(10.0, level / 10);
        }
    std::sort(sorted.begin(), sorted.end());
    // What may go: 10·lg(total / (total − left out)) < 0,005 dB.
    const double allowed = total * (1 - std::pow(10.0, -0.0005));
    double floor = -HUGE_VAL, leftOut = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        leftOut += std::pow(10.0, sorted[i] / 10);
        // Levels are dropped from the lowest up while their summed power stays under allowed. The
        // negated test also stops on NaN.
        if (!(leftOut < allowed))
            break;
        // The floor only moves past the last of several equal levels. Bars at or under the floor
        // are hidden, so equal bars are either all hidden or all shown. If none can go, the result
        // stays -inf.
        if (i + 1 == sorted.size() || sorted[i + 1] != sorted[i])
            floor = sorted[i];
    }
    return floor;
}

std::string SpectrumSvg(const Waveform& w, int kMax, const std::string& caption, bool decibels, Real scale,
                        const std::string& note, bool meterFloor)
{
    // Bar k's height in the axis' unit: volts, or dB (−inf for nothing).
    const std::vector<double> value = HarmonicValues(w, kMax, decibels, scale);
    double highest = decibels ? -HUGE_VAL : 0;
    for (int k = 0; k <= kMax; ++k)
        highest = std::max(highest, value[k]);
    const double floor = decibels && meterFloor ? MeterFloor(value) : -HUGE_VAL;

    // The vertical axis from bottom to top in steps of step.
    double bottom = 0, top = 0, step = 0;
    if (decibels) {
        // top is the next multiple of 10 dB at or above highest. For example, -3,01 gives 0, and
        // the axis runs from -100 to 0 in 10 steps. The 1e-9 keeps an exact 20 at 20 instead of
        // 30.
        top = std::isfinite(highest) ? std::ceil(highest / 10 - 1e-9) * 10 : 0;
        bottom = top - 100;
        step = 10;
    } else {
        step = RoundStep(highest > 0 ? highest : 1, 5);
        // The top is at least one step. For highest 0,73 V the step is 0,2 and the top is 0,8; an
        // empty spectrum gives step 0,2 and top 0,2.
        top = std::max(1.0, std::ceil(highest / step - 1e-9)) * step;
    }

    // The bars start a little right of the vertical axis, so that the
    // constant term's stands apart from it even when a bar is a pixel wide.
    // Only a floor the axis reaches hides anything: lower bars fall under it anyway.
    const bool floorShown = floor >= bottom;
    const int Left = 60, Gap = 3, Right = 20, Plot = 300, Width = 900;
    // Each extra line of text above the plot moves it down by 18.
    const int Top = 50 + (note.empty() ? 0 : 18) + (floorShown ? 18 : 0);
    // The kMax + 1 bars share 817 px: for kMax 100 each slot is about 8,09 px.
    const double barWidth = double(Width - Left - Gap - Right) / (kMax + 1);
    const auto barLeft = [&](double k) { return Left + Gap + k * barWidth; };
    // A bar fills 0.8 of its slot, so 0.4 is its middle.
    const auto barCentre = [&](double k) { return barLeft(k) + 0.4 * barWidth; };
    std::string svg = Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                             "font-family=\"Arial, Liberation Sans, sans-serif\" font-size=\"13\">",
                             Width, Top + Plot + 50);
    svg += "<text x=\"" + std::to_string(Left) + "\" y=\"18\">" + XmlEscape(caption) + "</text>";
    if (!note.empty())
        svg += "<text x=\"" + std::to_string(Left) + "\" y=\"56\">" + XmlEscape(note) + "</text>";
    if (floorShown)
        svg += "<text x=\"" + std::to_string(Left) + "\" y=\"" + std::to_string(Top - 12) +
               "\">Не показаны составляющие до " + WithComma(Format("%.1f", std::ceil(floor * 10) / 10)) +
               " дБ (штриховая линия): вместе они меняют показание измерителя меньше чем на 0,005 дБ</text>";
    svg += Format("<rect x=\"%.0f\" y=\"29\" width=\"10\" height=\"10\" fill=\"#c05000\"/>", Left);
    svg += Format("<text x=\"%.0f\" y=\"38\">постоянная составляющая (0 Гц)", Left + 14) +
           std::string(decibels ? "; 0 дБ — средний квадрат 1 В²" : "") + "</text>";

    // Ticks and the graticule's light lines behind the bars.
    svg += "<g stroke=\"#d8d8d8\">";
    std::string labels;
    // lround absorbs rounding in the division: 100 / 10 gives exactly 10 intervals in dB.
    const int intervals = int(std::lround((top - bottom) / step));
    for (int i = 0; i <= intervals; ++i) {
        const double y = Top + Plot - Plot * double(i) / intervals;
        svg += Format("<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\"/>", Left, y, Width - Right, y);
        labels += Format("<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">", Left - 6, y + 4) +
                  TickLabel(bottom + i * step, step) + "</text>";
    }
    // The labels come after the group is closed, so they do not take its grey stroke.
    svg += "</g>" + labels;
    const double kHzSpan = kMax * double(HarmonicBase) / 1000;
    // Harmonic k lies at k·HarmonicBase Hz. Ticks are placed in kHz and mapped back to a
    // fractional harmonic index for their x. The 1e-12 keeps a tick that falls exactly at the end
    // of the span.
    const double kHzStep = RoundStep(kHzSpan, 8);
    for (int i = 0; i * kHzStep <= kHzSpan * (1 + 1e-12); ++i) {
        const double x = barCentre(i * kHzStep * 1000 / double(HarmonicBase));
        svg += Format("<line x1=\"%.1f\" y1=\"%.0f\" x2=\"%.1f\" y2=\"%.0f\" stroke=\"black\"/>", x,
                      Top + Plot, x, Top + Plot + 4);
        svg += Format("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">", x, Top + Plot + 18) +
               TickLabel(i * kHzStep, kHzStep) + "</text>";
    }

    for (int k = 0; k <= kMax; ++k) {
        // A -inf level is also skipped when there is no floor, since -inf ≤ -inf.
        if (value[k] <= floor)
            continue;
        // A dB level under the axis' bottom gives a negative height and, like anything under 0.05
        // px, draws nothing.
        const double h = std::isfinite(value[k]) ? (value[k] - bottom) / (top - bottom) * Plot : 0;
        if (h >= 0.05)
            svg += Format("<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"", barLeft(k),
                          Top + Plot - h, std::max(barWidth * 0.8, k == 0 ? 2.0 : 0.6), h) +
                   (k == 0 ? " fill=\"#c05000\"/>" : " fill=\"#1f4e9c\"/>");
    }
    if (floorShown) {
        const double y = Top + Plot - (floor - bottom) / (top - bottom) * Plot;
        svg += Format("<line x1=\"%.0f\" y1=\"%.2f\" x2=\"%.0f\" y2=\"%.2f\" stroke=\"#808080\" "
                      "stroke-dasharray=\"6 4\"/>",
                      Left, y, Width - Right, y);
    }
    // The axes come after the bars, so they are drawn over the bars' ends.
    svg += Format("<line x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\" stroke=\"black\"/>", Left, Top + Plot,
                  Width - Right, Top + Plot);
    svg += Format("<line x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\" stroke=\"black\"/>", Left, Top, Left,
                  Top + Plot);
    svg += Format("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"middle\">Частота, кГц</text>",
                  (Left + Width - Right) / 2.0, Top + Plot + 40);
    // The axis title is rotated about its own point, 16 px in from the left, so it reads bottom to
    // top.
    svg += Format("<text transform=\"translate(16 %.0f) rotate(-90)\" text-anchor=\"middle\">", Top + Plot / 2.0) +
           std::string(decibels ? "Уровень, дБ" : "Амплитуда, В") + "</text>";
    return svg + "</svg>";
}
