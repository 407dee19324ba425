// SPDX-License-Identifier: GPL-3.0-or-later
// The oscilloscope screen, pixel by pixel: graticule, outline colour, line
// end points, baseline, scales, truncation and clipping; the answer key's SVG
// of it, which must show the same graticule and trace; and the run's traces,
// which must be those of the literal evaluation.
#include "engine/line.h"
#include "engine/receiver.h"
#include "engine/runs.h"
#include "oscilloscope/tracescreen.h"
#include "cli/svgplot.h"
#if defined(LORVEN_KEY_PDF)
#include "cli/picturepaint.h"
#include <QPainter>
#endif

#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

namespace {

constexpr int W = TraceScreen::Width;
constexpr int H = TraceScreen::Height;

// The bare graticule as it must look: the fill's top and left outline in the
// given colour, then silver lines at x = 20 … 580 and y = 20 … 460 (over the
// outline where they start on it), white elsewhere.
QImage ExpectedGraticule(QRgb outline)
{
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            QRgb c = x == 0 || y == 0 ? outline : TraceScreen::White;
            if ((x > 0 && x % 20 == 0) || (y > 0 && y % 20 == 0 && y <= 460))
                c = TraceScreen::Silver;
            img.setPixel(x, y, c);
        }
    return img;
}

// Black pixels off the outline (x, y ≥ 1).
QList<QPoint> BlackInside(const QImage& img)
{
    QList<QPoint> black;
    for (int y = 1; y < H; ++y)
        for (int x = 1; x < W; ++x)
            if (img.pixel(x, y) == TraceScreen::Black)
                black.append({x, y});
    return black;
}

// The columns x (vertical) or rows y silver from 1 to the far edge: the
// graticule's lines, without the outline.
QList<int> SilverLines(const QImage& img, bool vertical)
{
    const int across = vertical ? W : H, along = vertical ? H : W;
    QList<int> lines;
    for (int i = 1; i < across; ++i) {
        bool all = true;
        for (int j = 1; j < along && all; ++j)
            all = (vertical ? img.pixel(i, j) : img.pixel(j, i)) == TraceScreen::Silver;
        if (all)
            lines.append(i);
    }
    return lines;
}

// What the key's SVG of the screen holds: the pixel columns and rows of its
// graticule lines that run across the whole screen, any other line it draws,
// and the trace's vertices; error is empty when the document is well-formed.
struct KeyPicture {
    QList<int> columns, rows;
    QStringList otherLines;
    QList<QPoint> trace;
    QString error;
};

KeyPicture ReadKeyPicture(const std::string& svg)
{
    KeyPicture picture;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"line") {
            const double x1 = a.value("x1").toDouble(), y1 = a.value("y1").toDouble();
            const double x2 = a.value("x2").toDouble(), y2 = a.value("y2").toDouble();
            // A 1-px line centred on a pixel's middle covers that pixel column or row.
            if (x1 == x2 && y1 <= 0 && y2 >= H)
                picture.columns.append(int(std::floor(x1)));
            else if (y1 == y2 && x1 <= 0 && x2 >= W)
                picture.rows.append(int(std::floor(y1)));
            else
                picture.otherLines.append(QString("(%1, %2)–(%3, %4)").arg(x1).arg(y1).arg(x2).arg(y2));
        } else if (xml.name() == u"polyline") {
            for (const QString& pair : a.value("points").toString().split(' ', Qt::SkipEmptyParts)) {
                const QStringList xy = pair.split(',');
                picture.trace.append({int(std::floor(xy.value(0).toDouble())),
                                      int(std::floor(xy.value(1).toDouble()))});
            }
        }
    }
    if (xml.hasError())
        picture.error = xml.errorString();
    return picture;
}

bool RowIsBlack(const QImage& img, int y)
{
    for (int x = 0; x < W; ++x)
        if (img.pixel(x, y) != TraceScreen::Black)
            return false;
    return true;
}

Waveform Constant(Real v)
{
    Waveform w;
    w.fill(v);
    return w;
}

}  // namespace

class TestTraceScreen : public QObject {
    Q_OBJECT
private slots:
    void noImageBeforeTheFirstGraticule();
    void graticuleHas29VerticalAnd23HorizontalLines();
    void outlineTakesThePenTheLastDrawingLeft();
    void lineCoversItsFirstPointNotItsLast();
    void lineIsClippedAtTheImage();
    void linesStandOnHandComputedPixels_data();
    void linesStandOnHandComputedPixels();
    void baselineFollowsScreenHeight_data();
    void baselineFollowsScreenHeight();
    void zeroWaveformIsTheBaselineAcrossTheScreen_data();
    void zeroWaveformIsTheBaselineAcrossTheScreen();
    void truncatesTowardZero_data();
    void truncatesTowardZero();
    void peakStandsAtScaledPlace_data();
    void peakStandsAtScaledPlace();
    void valueTwoAtLargestScaleIsClipped();
    void traceStartsAtTheGivenSample();
    void keyPictureHasTheScreensGraticule();
    void keyPictureHasTheScreensTrace_data();
    void keyPictureHasTheScreensTrace();
    void keyPicturePaintedLikeItsSvg();
    void runDrawsTheLiteralRunsTraces_data();
    void runDrawsTheLiteralRunsTraces();
};

void TestTraceScreen::noImageBeforeTheFirstGraticule()
{
    TraceScreen s;
    QVERIFY(s.Image().isNull());
    s.LineTo(10, 10);   // a canvas without an image draws nothing, and survives
    QVERIFY(s.Image().isNull());
}

void TestTraceScreen::graticuleHas29VerticalAnd23HorizontalLines()
{
    TraceScreen s;
    s.Setka();
    QCOMPARE(s.Image().size(), QSize(598, 487));
    // A fresh canvas has a black pen: the first fill's outline is black.
    QCOMPARE(s.Image(), ExpectedGraticule(TraceScreen::Black));
    QCOMPARE(s.PenColor(), TraceScreen::Silver);

    QCOMPARE(SilverLines(s.Image(), true).size(), 29);
    QCOMPARE(SilverLines(s.Image(), false).size(), 23);
}

void TestTraceScreen::outlineTakesThePenTheLastDrawingLeft()
{
    TraceScreen s;
    s.Setka();
    s.Setka();
    QCOMPARE(s.Image(), ExpectedGraticule(TraceScreen::Silver));

    s.DrawTrace(Constant(0), 0, 2, 1, 200);
    QCOMPARE(s.PenColor(), TraceScreen::Black);
    s.Setka();
    QCOMPARE(s.Image(), ExpectedGraticule(TraceScreen::Black));

    // A trace drawn after a trace is framed in black, after a bare graticule in silver.
    s.DrawTrace(Constant(0), 0, 2, 1, 200);
    s.DrawTrace(Constant(0), 0, 2, 1, 200);
    QCOMPARE(s.Image().pixel(5, 0), TraceScreen::Black);
    QCOMPARE(s.Image().pixel(0, 5), TraceScreen::Black);
    s.Setka();
    s.DrawTrace(Constant(0), 0, 2, 1, 200);
    QCOMPARE(s.Image().pixel(5, 0), TraceScreen::Silver);
    QCOMPARE(s.Image().pixel(0, 5), TraceScreen::Silver);
}

void TestTraceScreen::lineCoversItsFirstPointNotItsLast()
{
    TraceScreen s;
    s.Setka();
    s.SetPenColor(TraceScreen::Black);

    s.MoveTo(21, 31);
    s.LineTo(31, 31);
    QCOMPARE(BlackInside(s.Image()).size(), 10);
    QCOMPARE(s.Image().pixel(21, 31), TraceScreen::Black);
    QCOMPARE(s.Image().pixel(30, 31), TraceScreen::Black);
    QCOMPARE(s.Image().pixel(31, 31), TraceScreen::White);

    // Backwards and upwards alike; a line to the pen's own place draws nothing.
    s.Setka();
    s.SetPenColor(TraceScreen::Black);
    s.MoveTo(50, 70);
    s.LineTo(50, 65);
    s.LineTo(50, 65);
    s.LineTo(45, 65);
    const QList<QPoint> expected{{46, 65}, {47, 65}, {48, 65}, {49, 65}, {50, 65},
                                 {50, 66}, {50, 67}, {50, 68}, {50, 69}, {50, 70}};
    QCOMPARE(BlackInside(s.Image()), expected);

    // A steep segment one pixel across: one pixel per row, changing column half-way.
    s.Setka();
    s.SetPenColor(TraceScreen::Black);
    s.MoveTo(101, 150);
    s.LineTo(102, 146);
    const QList<QPoint> steep{{102, 147}, {102, 148}, {101, 149}, {101, 150}};
    QCOMPARE(BlackInside(s.Image()), steep);
}

void TestTraceScreen::lineIsClippedAtTheImage()
{
    TraceScreen s;
    s.Setka();
    s.SetPenColor(TraceScreen::Black);
    s.MoveTo(-1000, 33);
    s.LineTo(100000, 33);
    s.MoveTo(55, -1000000);
    s.LineTo(55, 1000000);
    for (int x = 0; x < W; ++x)
        QCOMPARE(s.Image().pixel(x, 33), TraceScreen::Black);
    for (int y = 0; y < H; ++y)
        QCOMPARE(s.Image().pixel(55, y), TraceScreen::Black);
    QCOMPARE(BlackInside(s.Image()).size(), (W - 1) + (H - 1) - 1);
}

void TestTraceScreen::linesStandOnHandComputedPixels_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("pixels");   // sorted by row, then column
    // One pixel per step along the longer axis; across it the exact position
    // rounded to the nearest pixel, a half toward larger x or y. So a rising
    // line (y falling) and its falling mirror are not mirror images.
    QTest::newRow("gentle rising: -0.75, -1.5, -2.25")
        << QPoint(10, 20) << QPoint(14, 17) << QList<QPoint>{{13, 18}, {11, 19}, {12, 19}, {10, 20}};
    QTest::newRow("gentle falling: 0.75, 1.5, 2.25")
        << QPoint(10, 20) << QPoint(14, 23) << QList<QPoint>{{10, 20}, {11, 21}, {12, 22}, {13, 22}};
    QTest::newRow("steep rising: 0.4, 0.8, 1.2, 1.6")
        << QPoint(30, 40) << QPoint(32, 35)
        << QList<QPoint>{{32, 36}, {31, 37}, {31, 38}, {30, 39}, {30, 40}};
    QTest::newRow("steep falling leftward: -0.4, -0.8, -1.2, -1.6")
        << QPoint(30, 40) << QPoint(28, 45)
        << QList<QPoint>{{30, 40}, {30, 41}, {29, 42}, {29, 43}, {28, 44}};
    QTest::newRow("from a negative x: -1.5, -2, -2.5, -3, -3.5 on the image")
        << QPoint(-3, 10) << QPoint(5, 6) << QList<QPoint>{{3, 7}, {4, 7}, {1, 8}, {2, 8}, {0, 9}};
    QTest::newRow("from a negative y: 1, 1.5, 2, 2.5 on the image")
        << QPoint(50, -2) << QPoint(53, 4) << QList<QPoint>{{51, 0}, {52, 1}, {52, 2}, {53, 3}};
}

void TestTraceScreen::linesStandOnHandComputedPixels()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, pixels);
    TraceScreen s;
    s.Setka();
    s.Setka();   // the outline silver too: every black pixel is the line's
    s.SetPenColor(TraceScreen::Black);
    s.MoveTo(from.x(), from.y());
    s.LineTo(to.x(), to.y());
    QList<QPoint> black;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (s.Image().pixel(x, y) == TraceScreen::Black)
                black.append({x, y});
    QCOMPARE(black, pixels);
}

void TestTraceScreen::baselineFollowsScreenHeight_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("baseline");
    QTest::newRow("600") << 600 << 200;
    QTest::newRow("767") << 767 << 200;
    QTest::newRow("768") << 768 << 250;
    QTest::newRow("1080") << 1080 << 250;
}

void TestTraceScreen::baselineFollowsScreenHeight()
{
    QFETCH(int, screenHeight);
    QFETCH(int, baseline);
    QCOMPARE(TraceScreen::Baseline(screenHeight), baseline);
}

void TestTraceScreen::zeroWaveformIsTheBaselineAcrossTheScreen_data()
{
    QTest::addColumn<int>("baseline");
    QTest::addColumn<int>("q");
    QTest::newRow("200, q 1") << 200 << 1;
    QTest::newRow("250, q 1") << 250 << 1;
    QTest::newRow("200, q 5") << 200 << 5;
}

void TestTraceScreen::zeroWaveformIsTheBaselineAcrossTheScreen()
{
    QFETCH(int, baseline);
    QFETCH(int, q);
    TraceScreen s;
    s.Setka();
    s.DrawTrace(Constant(0), 0, 2, q, baseline);
    QVERIFY(RowIsBlack(s.Image(), baseline));
    QCOMPARE(BlackInside(s.Image()).size(), W - 1);
}

void TestTraceScreen::truncatesTowardZero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("row");
    // 50 × 0.999 = 49.95: 49 pixels off the baseline 200, on either side.
    QTest::newRow("+0.999") << 0.999 << 200 - 49;
    QTest::newRow("-0.999") << -0.999 << 200 + 49;
    QTest::newRow("+0.0199") << 0.0199 << 200;
}

void TestTraceScreen::truncatesTowardZero()
{
    QFETCH(double, value);
    QFETCH(int, row);
    TraceScreen s;
    s.Setka();
    s.DrawTrace(Constant(Real(value)), 0, 1, 1, 200);
    QVERIFY(RowIsBlack(s.Image(), row));
    // The stroke up from the baseline at x = 0 is the only other black.
    QCOMPARE(BlackInside(s.Image()).size(), W - 1);
    for (int y = std::min(row, 200); y <= std::max(row, 200); ++y)
        QCOMPARE(s.Image().pixel(0, y), TraceScreen::Black);
}

void TestTraceScreen::peakStandsAtScaledPlace_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("q");
    QTest::addColumn<double>("value");
    QTest::addColumn<QPoint>("peak");
    // One raised sample, the 10th after the start: it stands at x = 10·q,
    // 50·p·value above the baseline 250.
    QTest::newRow("p1 q1") << 1 << 1 << 1.0 << QPoint(10, 200);
    QTest::newRow("p2 q1") << 2 << 1 << 1.0 << QPoint(10, 150);
    QTest::newRow("p3 q2") << 3 << 2 << 1.0 << QPoint(20, 100);
    QTest::newRow("p4 q5") << 4 << 5 << 1.0 << QPoint(50, 50);
    QTest::newRow("p3 q3, 0.5") << 3 << 3 << 0.5 << QPoint(30, 175);
    QTest::newRow("p4 q4, -1.2") << 4 << 4 << -1.2 << QPoint(40, 250 + 240);
}

void TestTraceScreen::peakStandsAtScaledPlace()
{
    QFETCH(int, p);
    QFETCH(int, q);
    QFETCH(double, value);
    QFETCH(QPoint, peak);
    Waveform w = Constant(0);
    w[7 + 10] = Real(value);
    TraceScreen s;
    s.Setka();
    s.DrawTrace(w, 7, p, q, 250);
    const QList<QPoint> black = BlackInside(s.Image());
    QPoint farthest(0, 250);
    for (const QPoint& b : black)
        if (std::abs(b.y() - 250) > std::abs(farthest.y() - 250))
            farthest = b;
    if (peak.y() >= H) {   // below the image: the spike runs to the bottom edge
        QCOMPARE(farthest.y(), H - 1);
        return;
    }
    QCOMPARE(farthest, peak);
}

void TestTraceScreen::valueTwoAtLargestScaleIsClipped()
{
    // 50 × 4 × 2 = 400 pixels above the baseline 200: off the top of the image.
    TraceScreen s;
    s.Setka();
    s.DrawTrace(Constant(2), 0, 4, 1, 200);
    // Only the first stroke, up from the baseline at x = 0, reaches the image.
    QVERIFY(BlackInside(s.Image()).isEmpty());
    for (int y = 0; y <= 200; ++y)
        QCOMPARE(s.Image().pixel(0, y), TraceScreen::Black);
    QCOMPARE(s.Image().pixel(0, 201), TraceScreen::Silver);
}

void TestTraceScreen::traceStartsAtTheGivenSample()
{
    // A ramp shows where the trace starts; the same start draws the same picture.
    Waveform ramp{};
    for (int n = 0; n < 1600; ++n)
        ramp[n] = Real(n) / 800;
    TraceScreen a, b;
    a.Setka();
    a.DrawTrace(ramp, 320, 1, 1, 250);
    QCOMPARE(a.Image().pixel(0, 250 - 20), TraceScreen::Black);   // 320/800 × 50 = 20
    QCOMPARE(a.Image().pixel(0, 250 - 21), TraceScreen::Silver);
    b.Setka();
    b.DrawTrace(ramp, 320, 1, 1, 250);
    QCOMPARE(a.Image(), b.Image());
    b.DrawTrace(ramp, 399, 1, 1, 250);
    QVERIFY(a.Image() != b.Image());
}

void TestTraceScreen::keyPictureHasTheScreensGraticule()
{
    TraceScreen s;
    s.Setka();
    // A caption with markup characters must not break the document.
    const KeyPicture key = ReadKeyPicture(ScreenSvg(Constant(0), 0, {}, "Точка <1> & \"2\""));
    QCOMPARE(key.error, QString());
    QCOMPARE(key.columns, SilverLines(s.Image(), true));
    QCOMPARE(key.rows, SilverLines(s.Image(), false));
    QCOMPARE(key.otherLines, QStringList());
}

void TestTraceScreen::keyPictureHasTheScreensTrace_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("q");
    QTest::addColumn<int>("start");
    QTest::newRow("p1 q1") << 1 << 1 << 0;
    QTest::newRow("p2 q3") << 2 << 3 << 37;
    // 2.2 V at p = 4 leaves the screen at the top and the bottom, q = 5 at the right.
    QTest::newRow("p4 q5") << 4 << 5 << 1000;
}

void TestTraceScreen::keyPictureHasTheScreensTrace()
{
    QFETCH(int, p);
    QFETCH(int, q);
    QFETCH(int, start);
    Waveform w{};
    for (int n = 0; n < 1600; ++n)
        w[n] = 2.2L * std::sin(TwoPi * n / 160) + Real(n % 7) / 50;

    // The key draws the screen of a tall display; drawing its vertices on a
    // fresh graticule must give the window's picture pixel for pixel.
    TraceScreen screen, key;
    screen.DrawTrace(w, start, p, q, TraceScreen::Baseline(1080));
    const KeyPicture picture = ReadKeyPicture(ScreenSvg(w, start, {p, q}, ""));
    QCOMPARE(picture.error, QString());
    QVERIFY(picture.trace.size() > 1);
    key.Setka();
    key.SetPenColor(TraceScreen::Black);
    key.MoveTo(picture.trace[0].x(), picture.trace[0].y());
    for (const QPoint& at : picture.trace)
        key.LineTo(at.x(), at.y());
    QCOMPARE(key.Image(), screen.Image());
}

void TestTraceScreen::keyPicturePaintedLikeItsSvg()
{
#if !defined(LORVEN_KEY_PDF)
    QSKIP("this build writes no PDF");
#else
    // The PDF's painter draws the description the SVG is written from: the
    // graticule on the screen's columns and rows, the trace through its
    // vertices, the 0 V mark at the zero line.
    Waveform w{};
    for (int n = 0; n < 1600; ++n)
        w[n] = 1.5L * std::sin(TwoPi * n / 160);
    const Picture picture = ScreenPicture(w, 0, {2, 1}, "", ScreenWidth, 0, false);   // no text: no fonts here
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPicture(picture, painter, QRectF(0, 0, W, H));
    painter.end();
    auto silverShare = [&](int x) {
        int silver = 0;
        for (int y = 1; y < H; ++y)
            silver += image.pixel(x, y) == TraceScreen::Silver;
        return double(silver) / (H - 1);
    };
    for (int x = 20; x < W; x += 20) {
        QVERIFY2(silverShare(x) > 0.9, qPrintable(QString("column %1").arg(x)));
        QVERIFY2(silverShare(x + 10) < 0.1, qPrintable(QString("column %1").arg(x + 10)));
    }
    const Shape& trace = *std::find_if(picture.shapes.begin(), picture.shapes.end(),
                                       [](const Shape& s) { return s.kind == Shape::Kind::Polyline; });
    for (std::size_t k = 2; k + 1 < trace.xy.size(); k += 2) {
        const int x = int(trace.xy[k]), y = int(trace.xy[k + 1]);
        if (x >= 1 && x < W - 1 && y >= 1 && y < H - 1)
            QVERIFY2(qGray(image.pixel(x, y)) < 160, qPrintable(QString("vertex %1, %2").arg(x).arg(y)));
    }
    QCOMPARE(image.pixel(4, 250), TraceScreen::Black);   // inside the 0 V mark
#endif
}

void TestTraceScreen::runDrawsTheLiteralRunsTraces_data()
{
    QTest::addColumn<QString>("f1");
    QTest::addColumn<int>("lineType");
    // For each of these a peak or a zero of channel 1's sine falls on a sample,
    // where the formula's value (1) or the sampler's (exactly 1 + 0) stands
    // on a pixel edge; the run must draw what the formula draws.
    for (const char* f1 : {"400", "480", "625", "800", "960", "1040", "1120", "1440", "1600",
                           "2080", "2400", "3200"}) {
        QTest::addRow("%s Hz, ideal", f1) << QString(f1) << int(IdealLine);
        QTest::addRow("%s Hz, nonlinear", f1) << QString(f1) << int(NonlinearDistortion);
    }
}

void TestTraceScreen::runDrawsTheLiteralRunsTraces()
{
    QFETCH(QString, f1);
    QFETCH(int, lineType);
    SilentSink sink;
    const std::string text = f1.toStdString();
    ClearTestPoints();
    RunOscilloscope(text, LineType(lineType), InPhaseOffset, sink, ",", literalKernels);
    Waveform literal[TestPointCount];
    for (int tp = 1; tp <= TestPointCount; ++tp)
        literal[tp - 1] = *TestPointBuffer(tp);
    ClearTestPoints();
    RunOscilloscope(text, LineType(lineType), InPhaseOffset, sink);

    // Test points 1 to 8 do not depend on the line; the ideal line's rows draw
    // them. A test point whose samples are the literal ones draws its picture.
    TraceScreen fast, formula;
    for (int tp = lineType == IdealLine ? 1 : 9; tp <= TestPointCount; ++tp) {
        if (*TestPointBuffer(tp) == literal[tp - 1])
            continue;
        for (int p = MinAmplitudeScale; p <= MaxAmplitudeScale; ++p)
            for (int q = MinTimeScale; q <= MaxTimeScale; ++q) {
                fast.DrawTrace(*TestPointBuffer(tp), TraceStart(tp), p, q, 250);
                formula.DrawTrace(literal[tp - 1], TraceStart(tp), p, q, 250);
                if (fast.Image() != formula.Image())
                    QFAIL(qPrintable(QString("test point %1, p %2, q %3").arg(tp).arg(p).arg(q)));
            }
    }
}

QTEST_GUILESS_MAIN(TestTraceScreen)
#include "tst_tracescreen.moc"
