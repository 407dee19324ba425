// SPDX-License-Identifier: GPL-3.0-or-later
// The layout estimate's line breaking on its own, with hand-counted lines:
// every glyph and blank 10 px wide, small letters 8 px up and 2 down, capitals
// 16 up and 4 down, a break opportunity after each blank, lines 100 px wide.
// Its agreement with Qt's real layout is held by tst_rtfreader.
#include "rtf/linebreaker.h"

#include <QTest>

using rtf::Extent;
using rtf::LineBreaker;

class TestLineBreaker : public QObject {
    Q_OBJECT
private slots:
    void breaksAsCounted_data();
    void breaksAsCounted();
};

void TestLineBreaker::breaksAsCounted_data()
{
    QTest::addColumn<QString>("text");   // '\n' a forced break
    QTest::addColumn<qreal>("first");    // the first line's width
    QTest::addColumn<qsizetype>("lines");
    QTest::addColumn<qreal>("height");

    QTest::newRow("empty paragraph") << "" << 100.0 << qsizetype(1) << 10.0;
    QTest::newRow("fits") << "aaaa bbbb" << 100.0 << qsizetype(1) << 10.0;
    QTest::newRow("word moves") << "aaaaa bbbbb" << 100.0 << qsizetype(2) << 20.0;
    QTest::newRow("no break: anywhere") << "aaaaaaaaaaaa" << 100.0 << qsizetype(2) << 20.0;
    // The moved word is wider than a line: it breaks again, 10 glyphs a line.
    QTest::newRow("moved word breaks again") << "aaaaa bbbbbbbbbbbbbbbbbbbbbbbbb" << 100.0 << qsizetype(4) << 40.0;
    // The line a word moves off waits for the word's fonts: both lines tall.
    QTest::newRow("tall word moves") << "aaaaa Bbbbb" << 100.0 << qsizetype(2) << 40.0;
    QTest::newRow("tall word stays") << "aaa Bb" << 100.0 << qsizetype(1) << 20.0;
    QTest::newRow("forced break") << "aa\nbb" << 100.0 << qsizetype(2) << 20.0;
    QTest::newRow("indented first line") << "aaaaaa" << 50.0 << qsizetype(2) << 20.0;
    // Blanks that overfill a line end it; the next starts after them.
    QTest::newRow("blanks overfill") << "aaaaaaaaaa   b" << 100.0 << qsizetype(2) << 20.0;
}

void TestLineBreaker::breaksAsCounted()
{
    QFETCH(QString, text);
    QFETCH(qreal, first);
    QFETCH(qsizetype, lines);
    QFETCH(qreal, height);
    const Extent small{8, 2}, tall{16, 4};
    LineBreaker breaker(100, first, small);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const Extent font = c.isUpper() ? tall : small;
        if (i > 0 && text[i - 1] == u' ')
            breaker.BreakOpportunity();
        if (c == u'\n')
            breaker.LineSeparator(small);
        else if (c == u' ')
            breaker.Blank(breaker.X() + 10, font);
        else
            breaker.Glyph(10, font);
    }
    const LineBreaker::Lines laid = breaker.Finish(small);
    QCOMPARE(laid.count, lines);
    QCOMPARE(laid.height, height);
}

QTEST_APPLESS_MAIN(TestLineBreaker)
#include "tst_linebreaker.moc"
