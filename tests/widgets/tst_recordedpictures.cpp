// SPDX-License-Identifier: GPL-3.0-or-later
// tst_recordedpictures : the pictures as the Windows build draws them — its
// pictures.cpp, built here without QtSvg, playing the recordings — are the
// pixels QtSvg draws from the SVG files, at the sizes and pixel ratios the
// windows ask for, and the icon comes from its PNG sizes.
#include "widgets/pictures.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

class tst_RecordedPictures : public QObject {
    Q_OBJECT

private slots:
    void drawsTheSvgPixels_data();
    void drawsTheSvgPixels();
    void iconFromItsSizes();
};

void tst_RecordedPictures::drawsTheSvgPixels_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("dpr");
    const struct {
        const char* name;
        const char* path;
        QSize size;
    } cases[] = {
        {"title maximized", TitlePicture, {1280, 1024}},
        {"title narrow", TitlePicture, {317, 900}},
        {"diagram", DiagramPicture, {}},
        {"diagram without labels", DiagramWithoutLabelsPicture, {}},
        {"icon", IconPicture, {64, 64}},
    };
    for (const auto& c : cases)
        for (const qreal dpr : {1.0, 1.5, 2.0})
            QTest::addRow("%s at %g", c.name, dpr) << QString::fromLatin1(c.path) << c.size << dpr;
}

void tst_RecordedPictures::drawsTheSvgPixels()
{
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    QFETCH(qreal, dpr);
    QSvgRenderer svg(QStringLiteral(LORVEN_ASSETS_DIR "/") + picture.section(u'/', -1));
    QVERIFY(svg.isValid());
    svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
    const QSize shown = size.isEmpty() ? svg.defaultSize() : size;

    const QImage played = SvgPixmap(picture.toLatin1().constData(), size, dpr, Qt::white).toImage();
    QImage expected(shown * dpr, played.format());
    expected.setDevicePixelRatio(dpr);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(shown)));
    painter.end();
    QCOMPARE(played.size(), expected.size());
    QVERIFY(played == expected);
}

void tst_RecordedPictures::iconFromItsSizes()
{
    const QIcon icon = ProgramIcon();
    for (const int side : {16, 32, 48, 256})
        QCOMPARE(icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(QStringLiteral(LORVEN_ASSETS_DIR "/icons/lorven-%1.png").arg(side))
                     .convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(tst_RecordedPictures)
#include "tst_recordedpictures.moc"
