// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window is first placed: centred on its screen by its whole frame,
// whatever the window manager's frame is; and the outer size the windows'
// controls are placed by.
#include "widgets/placement.h"

#include <QtTest>

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void centredByTheWholeFrame_data();
    void centredByTheWholeFrame();
    void outerSizeAsSeen_data();
    void outerSizeAsSeen();
};

void TestPlacement::centredByTheWholeFrame_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");   // left, top, right, bottom
    QTest::addColumn<QPoint>("clientAt");
    // openbox: a 20-pixel title bar above, one-pixel borders elsewhere
    QTest::newRow("About box, 1280 × 1024") << QRect(0, 0, 1280, 1024) << QSize(306, 213)
                                            << QMargins(1, 20, 1, 1) << QPoint(487, 415);
    QTest::newRow("no frame known yet") << QRect(0, 0, 1280, 1024) << QSize(306, 213) << QMargins()
                                        << QPoint(487, 405);
    QTest::newRow("second screen, odd sizes") << QRect(1280, 0, 800, 600) << QSize(501, 99)
                                              << QMargins(4, 23, 4, 4) << QPoint(1280 + 145 + 4, 237 + 23);
}

void TestPlacement::centredByTheWholeFrame()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, clientAt);
    const QPoint at = CentredClientPosition(screen, client, frame);
    QCOMPARE(at, clientAt);
    // The frame's centre is the screen's, to the half pixel that odd sizes leave.
    const QRect outer = QRect(at, client).marginsAdded(frame);
    QVERIFY((outer.center() - screen.center()).manhattanLength() <= 1);
}

void TestPlacement::outerSizeAsSeen_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("area");   // the screen's free area
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QSize>("outer");
    const QSize screen(1280, 1024);
    QTest::newRow("openbox, maximized: the free area") << screen << screen << true << screen;
    QTest::newRow("Wine under openbox: its 23-pixel caption over a 19-pixel title")
        << QSize(1280, 1028) << screen << true << screen;
    QTest::newRow("Windows: invisible borders, taskbar below") << QSize(1296, 1000) << QSize(1280, 984) << true
                                                               << QSize(1280, 984);
    QTest::newRow("normal window larger than the screen keeps its frame") << QSize(1400, 1100) << screen << false
                                                                          << QSize(1400, 1100);
    QTest::newRow("no screen known") << QSize(1280, 1028) << QSize() << true << QSize(1280, 1028);
}

void TestPlacement::outerSizeAsSeen()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, area);
    QFETCH(bool, maximized);
    QFETCH(QSize, outer);
    QCOMPARE(VisibleOuterSize(frame, area, maximized), outer);
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
