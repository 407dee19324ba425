// SPDX-License-Identifier: GPL-3.0-or-later
// tst_pictures : the committed pictures load, keep their sizes, need no font,
// the block diagram still fits the controls the windows lay over it, and the
// recordings the Windows build plays are those of today's pictures and draw
// their pixels.

#include <QFile>
#include <algorithm>
#include <QImage>
#include <QDataStream>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>
#include <QTest>

namespace {

QString AssetPath(const QString &name)
{
    return QStringLiteral(LORVEN_ASSETS_DIR "/") + name;
}

QByteArray ReadAsset(const QString &name)
{
    QFile f(AssetPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The diagram as the windows show it: 1:1 from the top-left corner, on a
// transparent ground so that only the drawing's own pixels are opaque.
QImage RenderDiagram(const QString &name)
{
    QSvgRenderer renderer(AssetPath(name));
    QImage image(794, 153, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), renderer.defaultSize()));
    return image;
}

bool InkIn(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                return true;
    return false;
}

} // namespace

class tst_Pictures : public QObject
{
    Q_OBJECT

private slots:
    void loadsAtItsSize_data();
    void loadsAtItsSize();
    void diagramTwinDiffersOnlyByLabels();
    void titleLayersMakeTheWholePicture_data();
    void titleLayersMakeTheWholePicture();
    void indicatorStandsOnItsLine_data();
    void indicatorStandsOnItsLine();
    void lineControlsHaveRoom();
    void iconSizes();
    void recordingsDrawLikeTheSvg_data();
    void recordingsDrawLikeTheSvg();
};

void tst_Pictures::loadsAtItsSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("diagram") << "diagram.svg" << QSize(768, 155);
    QTest::newRow("diagram without labels") << "diagram_nolabels.svg" << QSize(768, 155);
    QTest::newRow("title") << "title.svg" << QSize(354, 354);
    QTest::newRow("icon") << "icon.svg" << QSize(16, 16);
}

void tst_Pictures::loadsAtItsSize()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QByteArray svg = ReadAsset(name);
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
    // QtSvg would draw <text> with whatever font the machine has.
    QVERIFY2(!svg.contains("<text"), "text must be outlined by render_icons");
}

void tst_Pictures::diagramTwinDiffersOnlyByLabels()
{
    QList<QByteArray> withLabels = ReadAsset("diagram.svg").split('\n');
    const QList<QByteArray> without = ReadAsset("diagram_nolabels.svg").split('\n');
    const qsizetype lines = withLabels.size();
    withLabels.removeIf([](const QByteArray &line) { return line.contains("class=\"tp-label\""); });
    QCOMPARE(lines - withLabels.size(), 2); // the labels 8 and 9
    QCOMPARE(withLabels, without);
}

void tst_Pictures::titleLayersMakeTheWholePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("own size") << QSize(354, 354);
    QTest::newRow("maximized at 2") << QSize(1978, 2006);
    QTest::newRow("narrow") << QSize(317, 900);
}

// The window draws the title's soft background and its sharp lettering and
// version apart (widgets/picturebox.cpp): the three groups, each drawn where
// it falls in the stretched picture, one over the other, are the whole
// picture, and the lettering is what carries the crimson ink.
void tst_Pictures::titleLayersMakeTheWholePicture()
{
    QFETCH(QSize, size);
    QSvgRenderer renderer(AssetPath("title.svg"));
    QVERIFY(renderer.isValid());
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    const QRectF target(QPointF(0, 0), QSizeF(size));
    QImage whole(size, QImage::Format_RGB32);
    whole.fill(Qt::white);
    QPainter painter(&whole);
    renderer.render(&painter, target);
    painter.end();

    QImage layered(size, QImage::Format_RGB32);
    layered.fill(Qt::white);
    painter.begin(&layered);
    const qreal sx = size.width() / 354.0, sy = size.height() / 354.0;
    for (const char *layer : {"background", "lettering", "version"}) {
        QVERIFY(renderer.elementExists(layer));
        const QRectF own = renderer.boundsOnElement(layer);
        renderer.render(&painter, layer, QRectF(own.x() * sx, own.y() * sy, own.width() * sx, own.height() * sy));
    }
    painter.end();
    int worst = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = whole.pixel(x, y), b = layered.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));

    const QByteArray svg = ReadAsset("title.svg");
    const qsizetype lettering = svg.indexOf("id=\"lettering\"");
    QVERIFY(lettering > svg.indexOf("id=\"background\""));
    QVERIFY(svg.indexOf("#b8102e", lettering) > lettering);
    QVERIFY(!svg.left(lettering).contains("#b8102e"));
    QVERIFY(!svg.mid(svg.indexOf("id=\"version\"")).contains("#b8102e"));
}

void tst_Pictures::indicatorStandsOnItsLine_data()
{
    QTest::addColumn<QString>("diagram");
    QTest::addColumn<QRect>("control");
    const struct { const char *name; QRect rect; } scope[] = {
        {"rb1", {76, 12, 22, 15}},  {"rb2", {76, 51, 24, 15}},   {"rb4", {76, 88, 24, 15}},
        {"rb5", {122, 108, 24, 12}}, {"rb6", {250, 12, 24, 15}},  {"rb7", {250, 51, 24, 15}},
        {"rb9", {250, 88, 24, 15}},  {"rb10", {329, 52, 12, 12}}, {"rb11", {431, 50, 12, 12}},
        {"rb12", {624, 10, 30, 12}}, {"rb13", {624, 49, 30, 12}}, {"rb15", {624, 90, 30, 12}},
        {"rb16", {736, 10, 30, 12}}, {"rb17", {736, 48, 30, 12}}, {"rb19", {736, 92, 30, 12}},
    };
    for (const auto &c : scope)
        QTest::newRow(c.name) << "diagram.svg" << c.rect;
    const struct { const char *name; QRect rect; } meter[] = {
        {"cb1", {65, 10, 15, 17}}, {"cb2", {65, 50, 15, 17}}, {"cb3", {65, 87, 15, 17}},
    };
    for (const auto &c : meter)
        QTest::newRow(c.name) << "diagram_nolabels.svg" << c.rect;
}

// A radio or check indicator is a 13-pixel mark at the left of its control,
// centred vertically; the signal line must cross its middle 7 x 7 pixels.
void tst_Pictures::indicatorStandsOnItsLine()
{
    QFETCH(QString, diagram);
    QFETCH(QRect, control);
    const QImage image = RenderDiagram(diagram);
    const QPoint centre(control.left() + 6, control.top() + control.height() / 2);
    QVERIFY(InkIn(image, QRect(centre - QPoint(3, 3), QSize(7, 7))));
}

void tst_Pictures::lineControlsHaveRoom()
{
    const QRect lineList(336, 69, 105, 23);   // bLiniy, and bLiniy3 one pixel lower
    const QRect timingBox(344, 125, 97, 17);  // cbox1 and cbox3
    for (const char *name : {"diagram.svg", "diagram_nolabels.svg"}) {
        const QImage image = RenderDiagram(name);
        QVERIFY2(!InkIn(image, lineList), name);
        QVERIFY2(!InkIn(image, timingBox), name);
    }
}

void tst_Pictures::iconSizes()
{
    for (int size : {16, 32, 48, 256}) {
        const QImage icon(AssetPath(QString("icons/lorven-%1.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);         // round icon on a clear ground
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
}

void tst_Pictures::recordingsDrawLikeTheSvg_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"diagram", "diagram_nolabels", "title", "icon"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// What tools/render_icons records (QtSvg drawing the picture at its own size
// into a QPicture) is the committed recording to the byte, and the recording
// played back stretched, as widgets/pictures.cpp plays it, draws the SVG's
// pixels at the window sizes and pixel ratios the program meets.
void tst_Pictures::recordingsDrawLikeTheSvg()
{
    QFETCH(QString, name);
    QSvgRenderer renderer(ReadAsset(name + ".svg"));
    QVERIFY(renderer.isValid());
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    const QSize own = renderer.defaultSize();

    QPicture fresh;
    QPainter recorder(&fresh);
    renderer.render(&recorder, QRectF(QPointF(0, 0), QSizeF(own)));
    recorder.end();
    QByteArray freshBytes;
    {
        QDataStream out(&freshBytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << own << fresh;
    }
    const QByteArray committed = ReadAsset("recorded/" + name + ".qpic");
    QVERIFY2(committed == freshBytes, "recording out of date: cmake --build <build> --target regen_assets");

    QDataStream in(committed);
    in.setVersion(QDataStream::Qt_6_4);
    QSize recordedSize;
    QPicture recording;
    in >> recordedSize >> recording;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(recordedSize, own);
    for (const QSize size : {own, QSize(1280, 1024), QSize(317, 211)}) {
        for (const qreal dpr : {1.0, 1.5, 2.0}) {
            QImage svg(size * dpr, QImage::Format_ARGB32_Premultiplied);
            svg.setDevicePixelRatio(dpr);
            svg.fill(Qt::white);
            QImage played = svg;
            {
                QPainter painter(&svg);
                renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
            }
            {
                QPainter painter(&played);
                painter.scale(qreal(size.width()) / own.width(), qreal(size.height()) / own.height());
                painter.drawPicture(0, 0, recording);
            }
            QVERIFY2(svg == played, qPrintable(QString("%1×%2 at %3").arg(size.width()).arg(size.height()).arg(dpr)));
        }
    }
}

QTEST_MAIN(tst_Pictures)
#include "tst_pictures.moc"
