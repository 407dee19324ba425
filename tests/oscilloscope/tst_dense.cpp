// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' pictures on dense screens. ctest runs this program at the
// device pixel ratios 1, 1.5 and 2 (QT_SCALE_FACTOR) on two offscreen screens,
// the second twice as dense as the first (dense_screens.json); windows open
// on the first.
#include "help/LBAbout.h"
#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "widgets/pictures.h"

#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

// One of the windows that shows a picture, and the label or picture box it
// shows it on.
struct Shown {
    std::unique_ptr<QWidget> window;
    QWidget* label = nullptr;
};

Shown Open(const QString& window, const char* label)
{
    Shown s;
    if (window == "introduction")
        s.window = std::make_unique<TfmExample>();
    else if (window == "oscilloscope")
        s.window = std::make_unique<TfmExample2>(nullptr);
    else if (window == "level meter")
        s.window = std::make_unique<TfmExample3>(nullptr);
    else
        s.window = std::make_unique<TAboutBox>(nullptr);
    s.label = s.window->findChild<QWidget*>(label);
    return s;
}

QScreen* DenseScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return *std::max_element(screens.begin(), screens.end(), [](QScreen* a, QScreen* b) {
        return a->devicePixelRatio() < b->devicePixelRatio();
    });
}

// The screen shown at the label's ratio, as a student's screen shows it.
// The pictures' drawings done by the time each paint event reached a widget:
// a paint that follows a drawing carries the higher count.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    // A paint came after drawings had passed this count.
    bool PaintedAfter(int drawings) const
    {
        return std::any_of(atPaint_.begin(), atPaint_.end(), [drawings](int d) { return d > drawings; });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            atPaint_.push_back(PictureDrawings());
        return false;
    }

private:
    std::vector<int> atPaint_;
};

QImage Grab(QLabel* pb1)
{
    return pb1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Grey level of a pixel, 0 .. 255.
int Grey(QRgb p)
{
    return (qRed(p) * 11 + qGreen(p) * 16 + qBlue(p) * 5) / 32;
}

// Crimson or dark red ink of the title's letters, not the pale background.
bool Ink(QRgb p)
{
    return qRed(p) - qGreen(p) > 60;
}

// Sum of the grey steps between neighbours across the rows of box, where
// the reference shows ink on either side: how sharp the letters' edges are.
// A blurred letter shows less.
qint64 EdgeSum(const QImage& image, const QImage& reference, const QRect& box)
{
    qint64 sum = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x < box.right(); ++x)
            if (Ink(reference.pixel(x, y)) || Ink(reference.pixel(x + 1, y)))
                sum += std::abs(Grey(image.pixel(x + 1, y)) - Grey(image.pixel(x, y)));
    return sum;
}

// The title as the picture box shows it against the whole SVG drawn at the
// same size and ratio: the soft background may differ by a level or two, the
// lettering shows its colours and edges as sharp as the SVG's own.
void CompareTitle(const QImage& shownImage, const QImage& drawnImage, const QRectF& letters, qreal ratio)
{
    const QImage shown = shownImage.convertToFormat(QImage::Format_RGB32);
    const QImage drawn = drawnImage.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), drawn.size());
    qint64 difference = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = drawn.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    const double meanDifference = double(difference) / (3.0 * shown.width() * shown.height());
    QVERIFY2(meanDifference < 1.5, qPrintable(QString::number(meanDifference)));

    const QRect box = QRectF(letters.topLeft() * ratio, letters.size() * ratio).toAlignedRect() & shown.rect();
    QVERIFY(!box.isEmpty());
    const double edges = double(EdgeSum(shown, drawn, box)) / double(EdgeSum(drawn, drawn, box));
    QVERIFY2(edges > 0.98 && edges < 1.02, qPrintable(QString::number(edges)));
    // The crimson of the letters, where the SVG has it.
    int crimson = 0, kept = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (drawn.pixel(x, y) == qRgb(0xb8, 0x10, 0x2e)) {
                ++crimson;
                kept += shown.pixel(x, y) == drawn.pixel(x, y);
            }
    QVERIFY(crimson > 100);
    QCOMPARE(kept, crimson);
}

}  // namespace

class TestDense : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void screenInWholeDevicePixels();
    void picturesAtTheWindowsRatio_data();
    void picturesAtTheWindowsRatio();
    void programIconAtAnyRatio();

private:
    TfmExample2* OscilloscopeWithASine();
    std::unique_ptr<TfmExample2> oscilloscope;
};

void TestDense::initTestCase()
{
    QVERIFY2(QGuiApplication::screens().size() == 2
                 && DenseScreen()->devicePixelRatio() == 2 * QGuiApplication::primaryScreen()->devicePixelRatio(),
             "wants the screens of dense_screens.json: QT_QPA_PLATFORM=offscreen:configfile=...");
}

void TestDense::cleanup()
{
    oscilloscope.reset();
    ClearTestPoints();
}

// The oscilloscope on the first screen, test point 1 showing a sine of
// 1 V that stays clear of the top division.
TfmExample2* TestDense::OscilloscopeWithASine()
{
    for (int n = 0; n < WindowSamples; ++n)
        chan1Source[n] = std::sin(2 * Real(3.14159265358979323846L) * n / 200);
    oscilloscope = std::make_unique<TfmExample2>(nullptr);
    oscilloscope->SetScreenHeightSource([] { return 767; });
    oscilloscope->resize(1032, 900);
    oscilloscope->show();
    if (!QTest::qWaitForWindowExposed(oscilloscope.get()))
        return nullptr;
    auto* rb1 = oscilloscope->findChild<QRadioButton*>("rb1");
    QTest::mouseClick(rb1, Qt::LeftButton, {}, QPoint(5, rb1->height() / 2));
    return oscilloscope.get();
}

void TestDense::screenInWholeDevicePixels()
{
    TfmExample2* win = OscilloscopeWithASine();
    QVERIFY(win);
    auto* pb1 = win->findChild<QLabel*>("pb1");
    const qreal d = pb1->devicePixelRatioF();
    QCOMPARE(d, QGuiApplication::primaryScreen()->devicePixelRatio());
    const QImage image = win->Screen().Image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.pixel(300, 200), TraceScreen::Black);   // the trace is there
    const QImage shown = Grab(pb1);
    QCOMPARE(shown.size(), QSize(TraceScreen::Width, TraceScreen::Height) * d);

    // Each device pixel shows, unblended, one of the screen pixels it
    // overlaps; and every screen pixel shows in the device pixel under its
    // centre, so that no line is lost where the ratio is not whole.
    auto covered = [d](int device) {
        return std::pair{int(device / d), int(std::ceil((device + 1) / d)) - 1};
    };
    for (int y = 0; y < shown.height(); ++y) {
        const auto [top, bottom] = covered(y);
        for (int x = 0; x < shown.width(); ++x) {
            const auto [left, right] = covered(x);
            const QRgb c = shown.pixel(x, y);
            bool found = false;
            for (int j = top; j <= std::min(bottom, TraceScreen::Height - 1); ++j)
                for (int i = left; i <= std::min(right, TraceScreen::Width - 1); ++i)
                    found = found || image.pixel(i, j) == c;
            if (!found)
                QFAIL(qPrintable(QString("device pixel (%1, %2) is %3, not a pixel of the screen under it")
                                     .arg(x).arg(y).arg(c, 8, 16, QChar('0'))));
        }
    }
    for (int j = 0; j < image.height(); ++j)
        for (int i = 0; i < image.width(); ++i)
            if (shown.pixel(int((i + 0.5) * d), int((j + 0.5) * d)) != image.pixel(i, j))
                QFAIL(qPrintable(QString("screen pixel (%1, %2) lost").arg(i).arg(j)));

    // The vertical grid lines across the top division: each silver pixel of
    // the screen is a run of whole device pixels, 2 wide at a ratio of 2, 1
    // or 2 at 1.5.
    const int row = int(TraceScreen::Division / 2 * d);
    int runs = 0;
    for (int x = 0; x < shown.width();) {
        int end = x;
        while (end < shown.width() && shown.pixel(end, row) == shown.pixel(x, row))
            ++end;
        if (shown.pixel(x, row) == TraceScreen::Silver) {
            QVERIFY2(end - x == std::floor(d) || end - x == std::ceil(d), qPrintable(QString::number(x)));
            ++runs;
        }
        x = end;
    }
    int lines = 0;
    for (int i = 0; i < image.width(); ++i)
        lines += image.pixel(i, TraceScreen::Division / 2) == TraceScreen::Silver;
    QCOMPARE(runs, lines);

    // The window paints the screen at its place, maybe not on a whole device
    // pixel: still no colour other than the screen's three.
    const QImage window = win->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRectF place(pb1->mapTo(win, QPointF(0, 0)) * d, QSizeF(pb1->size()) * d);
    const QRect inside(QPoint(int(std::ceil(place.left())), int(std::ceil(place.top()))),
                       QPoint(int(place.right()) - 1, int(place.bottom()) - 1));
    std::set<QRgb> colours;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            colours.insert(window.pixel(x, y));
    QCOMPARE(colours, (std::set<QRgb>{TraceScreen::Black, TraceScreen::Silver, TraceScreen::White}));
}

void TestDense::picturesAtTheWindowsRatio_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::newRow("title") << "introduction" << "imName";
    QTest::newRow("oscilloscope screen") << "oscilloscope" << "pb1";
    QTest::newRow("oscilloscope diagram") << "oscilloscope" << "imSxema";
    QTest::newRow("level meter diagram") << "level meter" << "imSxema";
    QTest::newRow("About icon") << "About" << "ProgramIcon";
}

// Drawn at the ratio of the screen the window opens on, and drawn again
// when the window moves to a denser screen.
void TestDense::picturesAtTheWindowsRatio()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    Shown s = Open(window, qPrintable(label));
    QVERIFY(s.label);
    auto* shownOnLabel = qobject_cast<QLabel*>(s.label);
    s.window->resize(1032, 900);
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));

    if (!shownOnLabel) {
        // The title picture box keeps the picture drawn at the window's ratio
        // and copies it: a second paint draws nothing from the SVG.
        for (QScreen* screen : {QGuiApplication::primaryScreen(), DenseScreen()}) {
            s.window->move(screen->geometry().topLeft() + QPoint(10, 10));
            QTRY_COMPARE(s.window->screen(), screen);
            const qreal d = screen->devicePixelRatio();
            const QPixmap shown = s.label->grab();
            QCOMPARE(shown.devicePixelRatio(), d);
            CompareTitle(shown.toImage(), SvgPixmap(TitlePicture, s.label->size(), d, Qt::white).toImage(),
                         PictureLayerBounds(TitlePicture, LetteringLayer, QRectF(s.label->rect())), d);
            const int drawings = PictureDrawings();
            QCOMPARE(s.label->grab().toImage(), shown.toImage());
            QCOMPARE(PictureDrawings(), drawings);

            // Another size, as while the splitter is dragged: what is kept is
            // scaled to it at once, and drawn again, sharp, once it rests; and
            // the sharp drawing reaches the screen by a paint the box asks for
            // itself (grab() would paint whether it asked or not).
            const QSize before = s.label->size();
            const PaintWatch paints(s.label);
            s.window->resize(s.window->width() - 100, s.window->height() - 50);
            QTRY_VERIFY(s.label->size() != before);
            QTRY_VERIFY(PictureDrawings() > drawings);
            QTRY_VERIFY(paints.PaintedAfter(drawings));
            CompareTitle(s.label->grab().toImage(), SvgPixmap(TitlePicture, s.label->size(), d, Qt::white).toImage(),
                         PictureLayerBounds(TitlePicture, LetteringLayer, QRectF(s.label->rect())), d);
            s.window->resize(1032, 900);
        }
        return;
    }
    const QSize logical = shownOnLabel->pixmap().deviceIndependentSize().toSize();
    QVERIFY(!logical.isEmpty());
    for (QScreen* screen : {QGuiApplication::primaryScreen(), DenseScreen()}) {
        s.window->move(screen->geometry().topLeft() + QPoint(10, 10));
        QTRY_COMPARE(s.window->screen(), screen);
        const qreal d = screen->devicePixelRatio();
        const QPixmap pixmap = shownOnLabel->pixmap();
        QCOMPARE(pixmap.devicePixelRatio(), d);
        QCOMPARE(pixmap.size(), logical * d);
    }
}

// The icon Qt takes for the windows' title bars and the task bar, wherever
// they are: the picture drawn afresh at the size and ratio asked for, not
// one size scaled.
void TestDense::programIconAtAnyRatio()
{
    const QIcon icon = ProgramIcon();
    for (qreal d : {1.0, 1.5, 2.0}) {
        for (int side : {16, 24, 32, 48}) {
            const QImage drawn = icon.pixmap(QSize(side, side), d).toImage();
            const QImage expected = SvgPixmap(IconPicture, {side, side}, d).toImage();
            QCOMPARE(drawn.size(), expected.size());
            QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
}

QTEST_MAIN(TestDense)
#include "tst_dense.moc"
