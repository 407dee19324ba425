// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader: text, character and paragraph formats on small documents,
// what word processors write, the plain-text fallback, and inputs at and
// beyond the reader's bounds, among them files whose layout would freeze Qt.
// ctest gives every test function a time limit (QTEST_FUNCTION_TIMEOUT), so
// a layout that runs away fails here instead of blocking.
#include "rtf/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <functional>

Q_DECLARE_METATYPE(RtfResult)
Q_DECLARE_METATYPE(RtfLimit)

namespace {
// The document's text with paragraphs as '\n' and every other character kept
// as it is (toPlainText would turn no-break spaces and line breaks into others).
QString Text(const QTextDocument& doc)
{
    QString text = doc.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// The cursor just after the first character of probe, whose format it then reports.
QTextCursor At(QTextDocument& doc, const QString& probe)
{
    QTextCursor found = doc.find(probe);
    if (found.isNull())
        return found;
    QTextCursor c(&doc);
    c.setPosition(found.selectionStart() + 1);
    return c;
}

QByteArray Nested(int depth)
{
    return "{\\rtf1 " + QByteArray(depth - 1, '{') + "deep" + QByteArray(depth, '}');
}

// Tables nested depth deep, each of width columns across the same 4000
// twips; the innermost first cell holds paragraphs lines of "a", every other
// cell a letter. Beyond the reader's eight levels the deeper ones are text.
QByteArray NestedTables(int depth, int width, int paragraphs)
{
    const auto cellEnd = [](int level) { return QByteArray(level > 1 ? "\\nestcell " : "\\cell "); };
    const auto inTable = [](int level) { return "\\pard\\intbl\\itap" + QByteArray::number(level) + ' '; };
    QByteArray rtf = "{\\rtf1 ";
    for (int level = 1; level <= depth; ++level)
        rtf += inTable(level);
    rtf += QByteArray("a\\par ").repeated(paragraphs) + "x" + cellEnd(depth);
    for (int level = depth; level >= 1; --level) {
        if (level != depth)
            rtf += inTable(level) + "x" + cellEnd(level);
        for (int c = 1; c < width; ++c)
            rtf += inTable(level) + "y" + cellEnd(level);
        QByteArray edges;
        for (int c = 1; c <= width; ++c)
            edges += "\\cellx" + QByteArray::number(4000 * c / width);
        rtf += level > 1 ? inTable(level) + "{\\*\\nesttableprops\\trowd" + edges + "\\nestrow}"
                         : "\\trowd" + edges + "\\row ";
    }
    return rtf + "\\pard after}";
}

// The most paragraphs (up to 2^15) make(n) takes and the reader still shows;
// -1 when it refuses even none.
int MostShown(const std::function<QByteArray(int)>& make)
{
    const auto shown = [&](int n) {
        QTextDocument doc;
        return ReadRtfOrText(make(n), doc).result == RtfResult::Rich;
    };
    if (!shown(0))
        return -1;
    int low = 0, high = 1 << 15;   // shown(low), and high assumed refused
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (shown(mid) ? low : high) = mid;
    }
    return low;
}

// Seconds Qt takes to lay the document out at the estimate's width, the
// least of two tries (the machine may be busy).
// The processor time Qt takes to lay the document out, the least of three
// layouts: the clock on the wall also counts the time other programs of a
// busy machine hold the processor, which made a file look slower than the
// yardstick timed a minute earlier.
double LayoutSeconds(const QByteArray& data)
{
    double least = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTextDocument doc;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(10);
        doc.setDefaultFont(font);
        ReadRtfOrText(data, doc);
        const std::clock_t start = std::clock();
        doc.setTextWidth(RtfLayoutWidth);
        doc.documentLayout()->documentSize();
        least = std::min(least, double(std::clock() - start) / CLOCKS_PER_SEC);
    }
    return least;
}

QByteArray ShippedHelp()
{
    QFile file(QStringLiteral(LORVEN_HELP_FILE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A cell's text: its paragraphs joined by '/', a table nested in it as "[table]".
QString CellText(const QTextTableCell& cell)
{
    QStringList parts;
    for (auto it = cell.begin(); !it.atEnd(); ++it)
        parts << (it.currentFrame() ? QStringLiteral("[table]") : it.currentBlock().text().remove(QChar(0x200B)));
    return parts.join(u'/');
}

// The tables of a frame and of the frames in it, in the order of the text,
// each as "rows×columns: cell|cell / cell|cell"; a cell spanning columns is
// written once.
void DescribeTables(const QTextFrame* frame, QStringList& tables)
{
    for (const QTextFrame* child : frame->childFrames()) {
        const auto* table = qobject_cast<const QTextTable*>(child);
        if (!table) {
            DescribeTables(child, tables);
            continue;
        }
        QStringList rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c)
                if (const QTextTableCell cell = table->cellAt(r, c); cell.column() == c)
                    cells << CellText(cell);
            rows << cells.join(u'|');
        }
        tables << QString("%1×%2: ").arg(table->rows()).arg(table->columns()) + rows.join(" / ");
        DescribeTables(child, tables);
    }
}

QStringList Tables(const QTextDocument& doc)
{
    QStringList tables;
    DescribeTables(doc.rootFrame(), tables);
    return tables;
}

// The height Qt lays the document out to at the estimate's width.
double LaidOutHeight(QTextDocument& doc)
{
    doc.setTextWidth(RtfLayoutWidth);
    return doc.documentLayout()->documentSize().height();
}
}  // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void characterFormat_data();
    void characterFormat();
    void paragraphFormat_data();
    void paragraphFormat();
    void wordProcessorFiles_data();
    void wordProcessorFiles();
    void hangingIndentIsATabStop();
    void tables_data();
    void tables();
    void tablesBeyondTheBounds();
    void cellsKeepTheSpaceBelowTheirText();
    void savedByWordProcessors_data();
    void savedByWordProcessors();
    void layoutStaysWithinBounds_data();
    void layoutStaysWithinBounds();
    void nestedTablesShownQuicklyOrRefused_data();
    void nestedTablesShownQuicklyOrRefused();
    void shippedHelpShowsItsSubscripts();
    void tooLargeLeavesDocumentAlone();
    void tooManyLinesLeavesDocumentAlone_data();
    void tooManyLinesLeavesDocumentAlone();
    void longWordsGetBreakOpportunities();
    void longMarkStacksAreCut();
    void formatsBeyondTheRunLimitKeepTheText();
    void hugeParametersAreClamped();
};

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<RtfResult>("result");
    const auto rich = RtfResult::Rich;
    const auto plain = RtfResult::PlainFallback;

    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 one\\par two\\par}") << "one\ntwo\n" << rich;
    QTest::newRow("line break, tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << "a\u2028b\tc" << rich;
    QTest::newRow("line ends are not text") << QByteArray("{\\rtf1 a\r\nb\nc}") << "abc" << rich;
    QTest::newRow("backslash line end is \\par") << QByteArray("{\\rtf1 a\\\nb}") << "a\nb" << rich;
    QTest::newRow("escapes") << QByteArray("{\\rtf1 \\{a\\}\\\\}") << "{a}\\" << rich;
    QTest::newRow("special characters")
        << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote"
                      "\\emspace\\enspace}")
        << "a\u00A0b\u00ADc\u2011d\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u2003\u2002" << rich;
    QTest::newRow("cp1251 hex") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                << "Привет" << rich;
    QTest::newRow("cp1252 by default") << QByteArray("{\\rtf1\\ansi caf\\'e9 \\'93q\\'94}") << "café “q”" << rich;
    QTest::newRow("Cyrillic font in a 1252 document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial;}}"
                      "\\f1 \\'cf\\'f0 \\f0 \\'e9}")
        << "Пр é" << rich;
    QTest::newRow("raw 8-bit bytes") << QByteArray("{\\rtf1\\ansicpg1251 \xcf\xf0}") << "Пр" << rich;
    QTest::newRow("\\u skips one fallback by default") << QByteArray("{\\rtf1 \\u1055?\\u1088?x}") << "Прx" << rich;
    QTest::newRow("\\uc2 skips hex escapes") << QByteArray("{\\rtf1\\uc2 \\u1055\\'cf\\'cf x}") << "П x" << rich;
    QTest::newRow("\\uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 \\u1055 a}") << "Пa" << rich;
    QTest::newRow("negative \\u") << QByteArray("{\\rtf1 \\u-1279?}") << "\uFB01" << rich;
    QTest::newRow("a control word is one fallback") << QByteArray("{\\rtf1 \\u1055\\lquote a\\u1088\\emdash}")
                                                    << "Пaр" << rich;
    QTest::newRow("skipping ends with the group") << QByteArray("{\\rtf1\\uc3 {\\u1055 a}b}") << "Пb" << rich;
    QTest::newRow("\\* destination skipped") << QByteArray("{\\rtf1 a{\\*\\foo hidden {x}}b}") << "ab" << rich;
    QTest::newRow("unknown word ignored") << QByteArray("{\\rtf1 a\\foo12 b}") << "ab" << rich;
    QTest::newRow("known destinations skipped")
        << QByteArray("{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}a{\\pict\\wmetafile8 0102}b"
                      "{\\header H}}")
        << "ab" << rich;
    QTest::newRow("tables are not text")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}{\\f1{\\*\\panose 0}Times;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}text}")
        << "text" << rich;
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}") << "link" << rich;
    QTest::newRow("field result marked ignorable")
        << QByteArray("{\\rtf1\\ansi a{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\*\\fldrslt LINK1}} b}") << "aLINK1 b"
        << rich;
    QTest::newRow("binary data skipped whole") << QByteArray("{\\rtf1 a\\bin3 {}}b}") << "ab" << rich;
    QTest::newRow("control codes dropped") << QByteArray("{\\rtf1 a\x01\\u0?\\u8233?\\u65532?b}") << "ab" << rich;
    QTest::newRow("padding after the end") << QByteArray("{\\rtf1 a}\r\n \0\x1a", 15) << "a" << rich;
    QTest::newRow("deepest nesting read") << Nested(RtfMaxDepth) << "deep" << rich;

    QTest::newRow("plain text") << QByteArray("just text\r\nline 2") << "just text\nline 2" << plain;
    QTest::newRow("UTF-8 text") << QByteArray("Привет\n") << "Привет\n" << plain;
    QTest::newRow("CP1251 text") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2") << "Привет" << plain;
    QTest::newRow("empty") << QByteArray() << "" << plain;
    QTest::newRow("no RTF header") << QByteArray("{\\rt a}") << "{\\rt a}" << plain;
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QFETCH(RtfResult, result);
    QTextDocument doc;
    doc.setPlainText("old content");
    QCOMPARE(LoadRtfOrText(data, doc), result);
    QCOMPARE(Text(doc).remove(QChar(0x200B)), text);  // breaks in long words are tested apart
}

void TestRtfReader::characterFormat_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<double>("points");
    QTest::addColumn<QColor>("colour");  // invalid: the automatic colour, no foreground
    QTest::addColumn<QString>("family"); // empty: no family set

    const QByteArray tables = "{\\fonttbl{\\f0 Arial;}{\\f1\\froman Times New Roman;}}"
                              "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";
    auto doc = [&](const char* body) { return "{\\rtf1\\deff0" + tables + body + "}"; };
    const QColor none;
    const QColor navy(0, 0, 128);

    QTest::newRow("default") << doc("x") << "x" << false << false << false << 12.0 << none << "Arial";
    QTest::newRow("bold") << doc("x\\b B\\b0 x") << "B" << true << false << false << 12.0 << none << "Arial";
    QTest::newRow("\\b0 ends bold") << doc("\\b x\\b0 N") << "N" << false << false << false << 12.0 << none << "Arial";
    QTest::newRow("italic") << doc("\\i I") << "I" << false << true << false << 12.0 << none << "Arial";
    QTest::newRow("underline") << doc("\\ul U") << "U" << false << false << true << 12.0 << none << "Arial";
    QTest::newRow("\\ulnone") << doc("\\ul x\\ulnone N") << "N" << false << false << false << 12.0 << none << "Arial";
    QTest::newRow("\\ul0") << doc("\\ul x\\ul0 N") << "N" << false << false << false << 12.0 << none << "Arial";
    QTest::newRow("\\plain resets") << doc("\\f1\\b\\i\\ul\\fs40\\cf2 x\\plain P") << "P" << false << false << false
                                    << 12.0 << none << "Arial";
    QTest::newRow("group restores") << doc("{\\b\\cf1 x}O") << "O" << false << false << false << 12.0 << none
                                    << "Arial";
    QTest::newRow("size") << doc("\\fs40 S") << "S" << false << false << false << 20.0 << none << "Arial";
    QTest::newRow("colour") << doc("\\cf2 C") << "C" << false << false << false << 12.0 << navy << "Arial";
    QTest::newRow("\\cf0 automatic") << doc("\\cf2 x\\cf0 A") << "A" << false << false << false << 12.0 << none
                                     << "Arial";
    QTest::newRow("colour out of range") << doc("\\cf9 A") << "A" << false << false << false << 12.0 << none
                                         << "Arial";
    QTest::newRow("font") << doc("\\f1 T") << "T" << false << false << false << 12.0 << none << "Times New Roman";
    QTest::newRow("\\deff") << QByteArray("{\\rtf1\\deff1" + tables + "D}") << "D" << false << false << false
                            << 12.0 << none << "Times New Roman";
    QTest::newRow("no font table") << QByteArray("{\\rtf1\\b\\fs20 N}") << "N" << true << false << false << 10.0
                                   << none << "";
}

void TestRtfReader::characterFormat()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, probe);
    QTextDocument doc;
    QCOMPARE(LoadRtfOrText(data, doc), RtfResult::Rich);
    const QTextCursor at = At(doc, probe);
    QVERIFY2(!at.isNull(), qPrintable(Text(doc)));
    const QTextCharFormat f = at.charFormat();
    QTEST(f.fontWeight() == QFont::Bold, "bold");
    QTEST(f.fontItalic(), "italic");
    QTEST(f.fontUnderline(), "underline");
    QTEST(f.fontPointSize(), "points");
    QTEST(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(), "colour");
    QTEST(f.fontFamilies().toStringList().value(0), "family");
}

void TestRtfReader::paragraphFormat_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("left");  // pixels, 15 twips each
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("indent");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    const int left = Qt::AlignLeft;

    const double o = 0.0;
    QTest::newRow("left by default") << QByteArray("{\\rtf1 L\\par}") << "L" << left << o << o << o << o << o;
    QTest::newRow("centred") << QByteArray("{\\rtf1\\qc C\\par}") << "C" << int(Qt::AlignHCenter) << o << o << o << o << o;
    QTest::newRow("right") << QByteArray("{\\rtf1\\qr R\\par}") << "R" << int(Qt::AlignRight) << o << o << o << o << o;
    QTest::newRow("justified") << QByteArray("{\\rtf1\\qj J\\par}") << "J" << int(Qt::AlignJustify) << o << o << o << o
                               << o;
    QTest::newRow("indents") << QByteArray("{\\rtf1\\li1440\\ri720\\fi-360 I\\par}") << "I" << left << 96.0 << 48.0
                             << -24.0 << o << o;
    QTest::newRow("spacing") << QByteArray("{\\rtf1\\sb150\\sa300 S\\par}") << "S" << left << o << o << o << 10.0
                             << 20.0;
    QTest::newRow("\\pard resets") << QByteArray("{\\rtf1\\qc\\li300\\sa90 x\\par\\pard P\\par}") << "P" << left << o
                                   << o << o << o << o;
    QTest::newRow("set by the end of the paragraph") << QByteArray("{\\rtf1 E\\qr\\par}") << "E"
                                                     << int(Qt::AlignRight) << o << o << o << o << o;
    QTest::newRow("last paragraph without \\par") << QByteArray("{\\rtf1 x\\par\\qc Z}") << "Z"
                                                  << int(Qt::AlignHCenter) << o << o << o << o << o;
    QTest::newRow("hanging indent stops at the edge") << QByteArray("{\\rtf1\\li150\\fi-1440 H\\par}") << "H" << left
                                                      << 10.0 << o << -10.0 << o << o;
    QTest::newRow("negative margins become 0") << QByteArray("{\\rtf1\\li-300\\ri-300\\sa-300 N\\par}") << "N" << left
                                               << o << o << o << o << o;
}

void TestRtfReader::paragraphFormat()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, probe);
    QTextDocument doc;
    QCOMPARE(LoadRtfOrText(data, doc), RtfResult::Rich);
    const QTextCursor at = At(doc, probe);
    QVERIFY2(!at.isNull(), qPrintable(Text(doc)));
    const QTextBlockFormat f = at.blockFormat();
    QTEST(int(f.alignment()), "alignment");
    QTEST(f.leftMargin(), "left");
    QTEST(f.rightMargin(), "right");
    QTEST(f.textIndent(), "indent");
    QTEST(f.topMargin(), "before");
    QTEST(f.bottomMargin(), "after");
}

// What word processors write and a reader must get right: one row per
// fault once seen in real files, with the text the viewer shows and, at the
// first character of probe, its vertical alignment and baseline offset (%).
void TestRtfReader::wordProcessorFiles_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("baseline");
    const int normal = QTextCharFormat::AlignNormal;
    const int sub = QTextCharFormat::AlignSubScript;
    const int super = QTextCharFormat::AlignSuperScript;
    const QByteArray symbol = "{\\fonttbl{\\f0 Times New Roman;}{\\f3\\fcharset2 Symbol;}}";

    QTest::newRow("\\sub") << QByteArray("{\\rtf1 T{\\sub c} = 125}") << "Tc = 125" << "c" << sub << 0.0;
    QTest::newRow("\\super") << QByteArray("{\\rtf1 10{\\super 3}}") << "103" << "3" << super << 0.0;
    QTest::newRow("\\nosupersub") << QByteArray("{\\rtf1\\super x\\nosupersub N}") << "xN" << "N" << normal << 0.0;
    QTest::newRow("\\up") << QByteArray("{\\rtf1\\fs24 a{\\up6 U}}") << "aU" << "U" << normal << 25.0;
    QTest::newRow("\\dn") << QByteArray("{\\rtf1\\fs20 a{\\dn5 D}}") << "aD" << "D" << normal << -25.0;
    QTest::newRow("Symbol font") << "{\\rtf1" + symbol + "{\\f3 w} = 2{\\f3 p}f}" << "ω = 2πf" << "" << normal << 0.0;
    QTest::newRow("Symbol font's letters and signs")
        << "{\\rtf1" + symbol + "{\\f3 abgdezhqiklmnxoprstufcyw ABGDEZHQIKLMNXOPRSTUFCYW jJvV "
           "\\'b0\\'b1\\'a5\\'d6\\'b4\\'ae\\'a3\\'b3\\'b9\\'bb\\'b6\\'f2\\'e5}}"
        << "αβγδεζηθικλμνξοπρστυφχψω ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ ϕϑϖς °±∞√×→≤≥≠≈∂∫∑" << "" << normal << 0.0;
    QTest::newRow("Symbol private use")
        << "{\\rtf1" + symbol + "{\\f3\\u-3977\\'77} = 2{\\f3\\u-3984\\'70}f}" << "ω = 2πf" << "" << normal << 0.0;
    QTest::newRow("SYMBOL field")
        << "{\\rtf1" + symbol + "{\\field{\\*\\fldinst SYMBOL 119 \\\\f \"Symbol\"}{\\fldrslt }} = 2"
           "{\\field{\\*\\fldinst {SYMBOL 112 \\\\f \"Symbol\" \\\\s 12}}{\\fldrslt {\\f3 p}}}f}"
        << "ω = 2πf" << "" << normal << 0.0;
    QTest::newRow("stray }") << QByteArray("{\\rtf1 {\\b one}} two}") << "one" << "" << normal << 0.0;
    QTest::newRow("text after the final }") << QByteArray("{\\rtf1 end}trailing") << "end" << "" << normal << 0.0;
    QTest::newRow("missing final }") << QByteArray("{\\rtf1 a{\\b b}") << "ab" << "" << normal << 0.0;
    QTest::newRow("escaped brace does not close") << QByteArray("{\\rtf1 a\\}") << "a}" << "" << normal << 0.0;
    QTest::newRow("binary data past the end") << QByteArray("{\\rtf1 a\\bin99999 }") << "a" << "" << normal << 0.0;
    QTest::newRow("nesting past the limit")
        << "{\\rtf1 before " + QByteArray(RtfMaxDepth, '{') + "deep" + QByteArray(RtfMaxDepth, '}') + "after}"
        << "before after" << "" << normal << 0.0;
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 shown {\\v hidden }again}") << "shown again" << "" << normal << 0.0;
    QTest::newRow("\\caps") << QByteArray("{\\rtf1 {\\caps Caps} x}") << "CAPS x" << "" << normal << 0.0;
    QTest::newRow("\\scaps") << QByteArray("{\\rtf1 {\\scaps Small}}") << "SMALL" << "" << normal << 0.0;
    QTest::newRow("footnote")
        << QByteArray("{\\rtf1 Body{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Note.} end.}")
        << "Body1 end.\n\n1 Note." << "1" << super << 0.0;
    QTest::newRow("\\upr") << QByteArray("{\\rtf1 {\\upr{ANSI ?}{\\*\\ud{Unicode \\u1055?}}}}") << "Unicode П" << ""
                          << normal << 0.0;
    // Lists as AbiWord keeps them: the numbers in the list table only.
    const QByteArray listTable =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}}"
        "{\\listlevel\\levelnfc4\\levelstartat1\\levelfollow1{\\leveltext\\'04\\'00.\\'01);}}\\listid7}"
        "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ;}}\\listid8}"
        "{\\list{\\listlevel\\levelnfc1\\levelstartat4\\levelfollow2{\\leveltext\\'02\\'00.;}}\\listid9}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid8\\listoverridecount0\\ls2}{\\listoverride\\listid9\\listoverridecount0\\ls3}}";
    QTest::newRow("list numbers from the list table")
        << "{\\rtf1" + listTable + "{\\listtext\\pard \\tab}\\pard\\ls1\\ilvl0 One\\par{\\ls1\\ilvl1 Sub\\par}"
           "{\\ls1\\ilvl1 Sub\\par}\\ls1\\ilvl0 Two\\par\\ls1\\ilvl1 Sub\\par\\pard\\ls2 Dot\\par\\pard\\ls3 IV\\par"
           "\\pard Plain\\par}"
        << "1.\tOne\n1.a) Sub\n1.b) Sub\n2.\tTwo\n2.a) Sub\n•\tDot\nIV.IV\nPlain\n" << "" << normal << 0.0;
    QTest::newRow("a written number wins") << "{\\rtf1" + listTable + "\\ls1{\\listtext 7.\\tab}Seven\\par}"
                                           << "7.\tSeven\n" << "" << normal << 0.0;
    QTest::newRow("empty \\listtext adds nothing")
        << QByteArray("{\\rtf1{\\listtext\\pard\\plain \\tab}\\pard\\s1 Heading\\par Text\\par}")
        << "Heading\nText\n" << "" << normal << 0.0;
    QTest::newRow("paragraphs inside \\listtext")
        << QByteArray("{\\rtf1{\\listtext\\pard{\\tab One}{\\par}}{\\listtext\\pard{\\tab Two}{\\par}}End}")
        << "\tOne\n\tTwo\nEnd" << "" << normal << 0.0;
    QTest::newRow("footnote in a numbered item")
        << "{\\rtf1" + listTable + "\\ls1 Item{\\footnote\\pard\\plain Note.} more\\par}"
        << "1.\tItem more\n\nNote." << "" << normal << 0.0;
    QTest::newRow("old \\pn") << QByteArray("{\\rtf1{\\pntext\\'b7\\tab}{\\pn\\pnlvlblt{\\pntxtb\\'b7}}Item\\par}")
                             << "·\tItem\n" << "" << normal << 0.0;
}

void TestRtfReader::wordProcessorFiles()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, probe);
    QTextDocument doc;
    QCOMPARE(LoadRtfOrText(data, doc), RtfResult::Rich);
    QTEST(ShownText(doc), "text");
    if (probe.isEmpty())
        return;
    const QTextCharFormat f = At(doc, probe).charFormat();
    QTEST(int(f.verticalAlignment()), "alignment");
    QTEST(f.baselineOffset(), "baseline");
}

// A list item as word processors lay it out: the number where the first
// line begins (\li + \fi), the text after its tab where the other lines do.
void TestRtfReader::hangingIndentIsATabStop()
{
    QTextDocument doc;
    QCOMPARE(LoadRtfOrText("{\\rtf1\\li1440\\fi-360 1.\\tab Item\\par}", doc), RtfResult::Rich);
    doc.setTextWidth(500);
    doc.documentLayout()->documentSize();   // lays the document out
    const QTextBlock block = doc.begin();
    const QTextLine line = block.layout()->lineAt(0);
    const double x = block.layout()->position().x();   // the document's margin
    QCOMPARE(x, doc.documentMargin());
    // \li1440 is 96 pixels at 96 pixels an inch; the number hangs 360 twips out.
    QCOMPARE(x + line.cursorToX(0), x + 96 - 24);
    QCOMPARE(x + line.cursorToX(int(block.text().indexOf(u'I'))), x + 96);
}

// Tables as word processors write them, and as no word processor would:
// each table of the document, nested ones after the table they stand in,
// with its cells' texts; the widths of the first table's columns (pixels,
// 15 twips each); and the text as the viewer shows it.
void TestRtfReader::tables_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<QString>("text");

    QTest::newRow("rows defined before their cells")
        << QByteArray("{\\rtf1 Start\\par\\trowd\\cellx1440\\cellx4320\\pard\\intbl A\\cell\\pard\\intbl\\b B\\cell\\row"
                      "\\pard\\trowd\\cellx1440\\cellx4320\\pard\\intbl C\\cell D\\cell\\row\\pard After\\par}")
        << QStringList{"2×2: A|B / C|D"} << QList<double>{96, 192} << "Start\nA\nB\nC\nD\nAfter\n";
    QTest::newRow("Word: the definition again before \\row")
        << QByteArray("{\\rtf1\\trowd\\cellx1500\\pard\\intbl A\\cell B\\cell\\pard\\intbl{\\trowd\\cellx1500\\cellx3000\\row}"
                      "\\pard After}")
        << QStringList{"1×2: A|B"} << QList<double>{100, 100} << "\nA\nB\nAfter";
    QTest::newRow("AbiWord: a group, \\itap")
        << QByteArray("{\\rtf1 X\\par{\\trowd \\itap1\\cellx1500\\cellx3000\\pard\\intbl\\itap1 A\\cell"
                      "\\pard\\intbl\\itap1 B\\cell\\row}\\par\\pard\\itap0 After\\par}")
        << QStringList{"1×2: A|B"} << QList<double>{100, 100} << "X\nA\nB\n\n\nAfter\n";
    QTest::newRow("paragraphs in a cell")
        << QByteArray("{\\rtf1\\trowd\\cellx1500\\cellx3000\\intbl One\\par Two\\cell Three\\cell\\row\\pard}")
        << QStringList{"1×2: One/Two|Three"} << QList<double>{100, 100} << "\nOne\nTwo\nThree\n";
    QTest::newRow("nested, as Word writes it")
        << QByteArray("{\\rtf1\\pard\\intbl\\itap1 A\\cell\\pard\\intbl\\itap2 Deep A\\nestcell Deep B\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\cellx750\\cellx1500\\nestrow}{\\nonesttables Deep A\\tab Deep B\\par}"
                      "\\pard\\intbl\\itap1\\cell{\\trowd\\cellx1500\\cellx4500\\row}\\pard After}")
        << QStringList{"1×2: A|/[table]//", "1×2: Deep A|Deep B"} << QList<double>{100, 200}
        << "\nA\n\nDeep A\nDeep B\n\n\nAfter";
    QTest::newRow("nested without \\itap")
        << QByteArray("{\\rtf1 A\\cell Deep A\\nestcell Deep B\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}"
                      "{\\nonesttables Deep ADeep B\\par}\\cell\\row}")
        << QStringList{"1×2: A|/[table]//", "1×2: Deep A|Deep B"} << QList<double>{96, 96}
        << "\nA\n\nDeep A\nDeep B\n\n\n";
    QTest::newRow("a row of fewer cells spans the columns")
        << QByteArray("{\\rtf1\\trowd\\cellx4500\\intbl Title\\cell\\row\\trowd\\cellx1500\\cellx3000\\cellx4500"
                      "\\intbl A\\cell B\\cell C\\cell\\row\\trowd\\cellx1500\\cellx4500\\intbl D\\cell E\\cell\\row\\pard}")
        << QStringList{"3×3: Title / A|B|C / D|E"} << QList<double>{100, 100, 100} << "\nTitle\nA\nB\nC\nD\nE\n";
    QTest::newRow("a row of more cells than edges")
        << QByteArray("{\\rtf1\\trowd\\cellx1500\\intbl A\\cell B\\cell C\\cell\\row\\pard}")
        << QStringList{"1×3: A|B|C"} << QList<double>{100, 96, 96} << "\nA\nB\nC\n";
    QTest::newRow("rows that leave columns empty")
        << QByteArray("{\\rtf1\\trowd\\cellx1500\\cellx3000\\intbl A\\cell B\\cell\\row\\trowd\\cellx1500\\intbl C\\cell\\row\\pard}")
        << QStringList{"2×2: A|B / C|"} << QList<double>{100, 100} << "\nA\nB\nC\n\n";
    QTest::newRow("\\cellx negative, huge, out of order")
        << QByteArray("{\\rtf1\\trowd\\cellx-5000\\cellx99999999999\\cellx300\\intbl A\\cell B\\cell C\\cell\\row\\pard}")
        << QStringList{"1×3: A|B|C"} << QList<double>{10, 2102, 10} << "\nA\nB\nC\n";
    QTest::newRow("\\cell without \\trowd or \\row") << QByteArray("{\\rtf1 A\\cell B}") << QStringList{"1×1: A"}
                                                     << QList<double>{96} << "\nA\nB";
    QTest::newRow("\\row without cells") << QByteArray("{\\rtf1 A\\par\\trowd\\cellx100\\row\\row B\\par}")
                                         << QStringList() << QList<double>() << "A\nB\n";
    QTest::newRow("a row left open at the end")
        << QByteArray("{\\rtf1\\trowd\\cellx1500\\cellx3000\\intbl A\\cell B") << QStringList{"1×2: A|B"}
        << QList<double>{100, 100} << "\nA\nB\n";
    QTest::newRow("text after the last cell")
        << QByteArray("{\\rtf1\\trowd\\cellx1500\\cellx3000\\intbl A\\cell B\\row\\pard After}") << QStringList{"1×2: A|B"}
        << QList<double>{100, 100} << "\nA\nB\nAfter";
    QTest::newRow("a table in a footnote is laid out in tabs")
        << QByteArray("{\\rtf1 Body{\\footnote\\pard\\intbl A\\cell B\\cell\\row}}") << QStringList() << QList<double>()
        << "Body\n\nA\tB\t";
}

void TestRtfReader::tables()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<double>, widths);
    QTextDocument doc;
    QCOMPARE(LoadRtfOrText(data, doc), RtfResult::Rich);
    QTEST(Tables(doc), "tables");
    QTEST(ShownText(doc), "text");
    const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    if (const auto* table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.front())) {
        QList<double> shown;
        for (const QTextLength& width : table->format().columnWidthConstraints()) {
            QCOMPARE(width.type(), QTextLength::FixedLength);
            shown << width.rawValue();
        }
        QCOMPARE(shown, widths);
        // Text in a cell keeps its character format.
        if (const QTextCursor at = At(doc, "B"); !at.isNull() && data.contains("\\b B"))
            QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    }
}

// Tables beyond the bounds neither take the reader's time and memory nor
// lose their text: cells beyond a row's 64 columns go on after tabs, and
// tables nested more than 8 deep, or beyond the document's first 2000
// cells, are laid out in tabs as lines of text.
void TestRtfReader::tablesBeyondTheBounds()
{
    QTextDocument doc;
    QByteArray wide = "{\\rtf1\\trowd\\intbl ";
    for (int i = 0; i < 100; ++i)
        wide += QByteArray::number(i) + "\\cell ";
    QCOMPARE(LoadRtfOrText(wide + "\\row}", doc), RtfResult::Rich);
    const QStringList tables = Tables(doc);
    QCOMPARE(tables.size(), 1);
    QVERIFY2(tables[0].startsWith("1×64: 0|1|"), qPrintable(tables[0]));
    QVERIFY2(tables[0].endsWith("|62|63\t64\t65\t66\t67\t68\t69\t70\t71\t72\t73\t74\t75\t76\t77\t78\t79\t80\t81\t82"
                                "\t83\t84\t85\t86\t87\t88\t89\t90\t91\t92\t93\t94\t95\t96\t97\t98\t99"),
             qPrintable(tables[0].right(40)));
    QVERIFY(ShownText(doc).endsWith("97\t98\t99\n"));

    QByteArray deep = "{\\rtf1 ";
    for (int level = 1; level <= 12; ++level)
        deep += "\\pard\\intbl\\itap" + QByteArray::number(level) + " L" + QByteArray::number(level) + "\\nestcell ";
    QCOMPARE(LoadRtfOrText(deep + "}", doc), RtfResult::Rich);
    QCOMPARE(Tables(doc).size(), 8);
    QVERIFY(ShownText(doc).contains("L9\tL10\tL11\tL12\t"));

    const QByteArray many = "{\\rtf1\\trowd\\cellx300\\cellx600\\cellx900\\cellx1200\\cellx1500 "
                            + QByteArray("\\intbl a\\cell b\\cell c\\cell d\\cell e\\cell\\row ").repeated(5000) + "}";
    QCOMPARE(LoadRtfOrText(many, doc), RtfResult::Rich);
    const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    QCOMPARE(frames.size(), 1);
    const auto* table = qobject_cast<QTextTable*>(frames[0]);
    QVERIFY(table);
    QCOMPARE(table->rows(), 400);
    QCOMPARE(table->columns(), 5);
    QCOMPARE(ShownText(doc).count("a\tb\tc\td\te\t\n"), 5000 - 400);
}

// A cell's last paragraph keeps its space after (\\sa), as word processors
// show it: Qt would leave it out. An empty paragraph after a table stays too.
void TestRtfReader::cellsKeepTheSpaceBelowTheirText()
{
    auto height = [](const QByteArray& data) {
        QTextDocument doc;
        LoadRtfOrText(data, doc);
        return LaidOutHeight(doc);
    };
    const double plain = height("{\\rtf1\\trowd\\cellx1500\\intbl A\\cell\\row\\pard After}");
    QCOMPARE(height("{\\rtf1\\trowd\\cellx1500\\intbl\\sa300 A\\cell\\row\\pard After}"), plain + 20);
    QVERIFY(height("{\\rtf1\\trowd\\cellx1500\\intbl A\\cell\\row\\pard\\par After}") > plain + 10);
}

// Help files as LibreOffice 7.4 and AbiWord 3.0.5 save them (made by
// wordprocessors/make.sh): headings stand at the margin, list numbers and
// link texts are there, the table is a table with its cells apart, and the
// shipped help saved again reads as itself.
void TestRtfReader::savedByWordProcessors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");   // lines of the text that must be there, whole
    QTest::addColumn<QStringList>("tables");
    const QStringList numbered{"Порядок работы", "1.\tВведите частоту ω = 2πf.", "2.\tВыберите тип линии.",
                               "•\tСинфазный приём", "Уровни", "Подробнее см. страницу работы."};
    // AbiWord's own reading of the ODT file loses the list's numbers.
    const QStringList unnumbered{"Порядок работы", "\tВведите частоту ω = 2πf.", "Уровни",
                                 "Подробнее см. страницу работы."};
    const QStringList levels{"3×3: Тип линии|pс, дБ|Защищённость от переходных помех, дБ"
                             " / Идеальная|-18,25|∞ / Линейные искажения|-20,41|17"};
    QTest::newRow("LibreOffice from ODT") << "libreoffice-from-odt.rtf" << numbered << levels;
    QTest::newRow("LibreOffice from HTML") << "libreoffice-from-html.rtf" << numbered << levels;
    QTest::newRow("AbiWord from ODT") << "abiword-from-odt.rtf" << unnumbered << levels;
    QTest::newRow("AbiWord from HTML") << "abiword-from-html.rtf" << numbered << levels;
    QTest::newRow("the shipped help, by LibreOffice") << "libreoffice-shipped-help.rtf" << QStringList()
                                                      << QStringList();
}

void TestRtfReader::savedByWordProcessors()
{
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    QFile saved(QStringLiteral(LORVEN_WORDPROCESSOR_FILES "/") + file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QTextDocument doc;
    QCOMPARE(LoadRtfOrText(saved.readAll(), doc), RtfResult::Rich);
    QTEST(Tables(doc), "tables");
    const QString text = ShownText(doc);
    if (lines.isEmpty()) {   // the shipped help: the same words as the original
        QTextDocument original;
        QCOMPARE(LoadRtfOrText(ShippedHelp(), original), RtfResult::Rich);
        QCOMPARE(text.simplified(), ShownText(original).simplified());
        return;
    }
    QStringList shown = text.split(u'\n');
    for (QString& line : shown)
        line = line.trimmed();
    for (const QString& line : lines)
        QVERIFY2(shown.contains(line.trimmed()), qPrintable(line));
    // Headings at the margin: no indent, nothing before their text.
    for (const QString& heading : {QStringLiteral("Лабораторная работа"), QStringLiteral("Порядок работы")}) {
        const QTextBlock block = doc.find(heading).block();
        QVERIFY(block.isValid());
        QCOMPARE(block.text().trimmed(), heading);
        QVERIFY(block.text().startsWith(heading));
        QCOMPARE(block.blockFormat().leftMargin() + block.blockFormat().textIndent(), 0.0);
    }
    QVERIFY(text.contains("10-3 Вт1."));   // the superscript and the footnote's mark
    QVERIFY(text.contains("Уровень 0 дБ — мощность 1 мВт."));
}

// Help files that once froze the program in Qt's layout, each under every
// bound the reader had then, and the shipped help as the control: each is
// refused, leaving the document alone, or shown and laid out within the
// bounds at the narrowest width, and no taller than the estimate said.
void TestRtfReader::layoutStaysWithinBounds_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<RtfResult>("result");
    QTest::addColumn<RtfLimit>("limit");
    const QByteArray help = ShippedHelp();
    QVERIFY(!help.isEmpty());
    const qsizetype almost8MiB = 79 * 1024 * 1024 / 10;

    QTest::newRow("shipped help") << help << RtfResult::Rich << RtfLimit::None;
    QTest::newRow("largest font") << "{\\rtf1\\ansi\\fs6552 " + QByteArray("a ").repeated(3400) + "}"
                                  << RtfResult::TooLarge << RtfLimit::Height;
    QTest::newRow("largest space before") << "{\\rtf1 " + QByteArray("\\sb31680 a\\par").repeated(4000) + "}"
                                          << RtfResult::TooLarge << RtfLimit::Height;
    QTest::newRow("line separators") << "{\\rtf1 " + QByteArray("a\\u8232 ").repeated(920000) + "}"
                                     << RtfResult::TooLarge << RtfLimit::Height;
    QTest::newRow("tabs") << QByteArray(almost8MiB, '\t') << RtfResult::TooLarge << RtfLimit::Paragraph;
    QTest::newRow("shipped help, largest font")
        << QString::fromLatin1(help).replace(QRegularExpression("\\\\fs\\d+"), "\\fs3276").toLatin1()
        << RtfResult::TooLarge << RtfLimit::Height;
    QTest::newRow("one line") << QByteArray("word ").repeated(almost8MiB / 5) << RtfResult::TooLarge
                              << RtfLimit::Paragraph;
    QTest::newRow("many short paragraphs") << QByteArray("строка\n").repeated(RtfMaxLines) << RtfResult::TooLarge
                                           << RtfLimit::Work;
    QTest::newRow("combining marks") << "a" + QByteArray("\xcc\x81").repeated(3'000'000)
                                     << RtfResult::PlainFallback << RtfLimit::None;
    // Tables: Qt lays their cells out at whole pixels, and more than once.
    QFile table(QStringLiteral(LORVEN_WORDPROCESSOR_FILES "/libreoffice-from-odt.rtf"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    QTest::newRow("a table by LibreOffice") << table.readAll() << RtfResult::Rich << RtfLimit::None;
    const QByteArray cell = QByteArray("Слово другое третье четвёртое пятое шестое седьмое восьмое. ").repeated(10)
                            + "\\cell ";
    const QByteArray narrow = "\\trowd\\cellx1400\\cellx2800\\intbl " + cell + cell + "\\row ";
    QTest::newRow("narrow columns of long cells") << "{\\rtf1 " + narrow.repeated(100) + "}"
                                                  << RtfResult::Rich << RtfLimit::None;
    const QByteArray wide = "\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl " + cell + cell + cell + "\\row ";
    QTest::newRow("columns wider than the text") << "{\\rtf1 " + wide.repeated(100) + "}"
                                                 << RtfResult::Rich << RtfLimit::None;
    QTest::newRow("long cells, costly") << "{\\rtf1 " + wide.repeated(300) + "}" << RtfResult::TooLarge
                                        << RtfLimit::Work;
    const QByteArray fonts = "\\trowd\\cellx1000\\cellx2000\\intbl{\\fs60 Big}\\cell{\\fs8 small}\\cell\\row"
                             "\\trowd\\cellx1000\\cellx2000\\intbl{\\fs8 x}\\cell\\cell\\row\\trowd\\cellx3000\\intbl\\fs8 y\\cell\\row ";
    QTest::newRow("cells of large and small fonts, empty, spanning") << "{\\rtf1 " + fonts.repeated(100) + "}"
                                                                     << RtfResult::Rich << RtfLimit::None;
    QByteArray nested = "{\\rtf1 ";
    for (int level = 1; level <= 8; ++level)
        nested += "\\pard\\intbl\\itap" + QByteArray::number(level) + " Level " + QByteArray::number(level)
                  + (level > 1 ? "\\nestcell " : "\\cell ");
    for (int level = 8; level > 1; --level)
        nested += "\\pard\\intbl\\itap" + QByteArray::number(level) + "{\\*\\nesttableprops\\trowd\\cellx3000\\nestrow}";
    QTest::newRow("tables nested 8 deep") << nested + "\\row}" << RtfResult::Rich << RtfLimit::None;
}

void TestRtfReader::layoutStaysWithinBounds()
{
    QFETCH(QByteArray, data);
    QFETCH(RtfResult, result);
    QTextDocument doc;
    QFont font(QStringLiteral("Liberation Sans"));  // the stand-in of the viewer's font
    font.setPixelSize(10);
    doc.setDefaultFont(font);
    doc.setPlainText("old content");
    const RtfOutcome outcome = ReadRtfOrText(data, doc);
    QCOMPARE(outcome.result, result);
    QTEST(outcome.limit, "limit");
    if (result == RtfResult::TooLarge) {
        QCOMPARE(doc.toPlainText(), QString("old content"));
        return;
    }
    const double height = LaidOutHeight(doc);
    QVERIFY2(height <= outcome.layout.height, qPrintable(QString("%1 > %2").arg(height).arg(outcome.layout.height)));
    QVERIFY(outcome.layout.height <= RtfMaxHeight);
}

void TestRtfReader::nestedTablesShownQuicklyOrRefused_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("width");
    for (int depth : {2, 3, 4, 5, 6, 7, 8, 10, 12})
        for (int width : {1, 8, 64})
            QTest::addRow("%d deep, %d wide", depth, width) << depth << width;
}

// Qt's layout of a nested table costs about twice as much for each level: a
// file of nested tables, with as much text in them as the reader takes, is
// laid out no slower than the largest plain file it takes, which is the
// bound of a few seconds (about 2 s in the viewer on the development
// machine) — or it is refused. The yardstick is timed in the same run, in
// processor time, so a busy machine does not stretch one and not the other.
void TestRtfReader::nestedTablesShownQuicklyOrRefused()
{
    QFETCH(int, depth);
    QFETCH(int, width);
    const auto make = [depth, width](int n) { return NestedTables(depth, width, n); };
    const int most = MostShown(make);
    if (most < 0) {
        QTextDocument doc;
        const RtfOutcome outcome = ReadRtfOrText(make(0), doc);
        QCOMPARE(outcome.result, RtfResult::TooLarge);
        QCOMPARE(outcome.limit, RtfLimit::Work);
        return;
    }
#if defined(__SANITIZE_ADDRESS__)
    // The address checker's bookkeeping costs the many small allocations of
    // a nested table's layout far more than a plain file's lines, so its
    // build says nothing about the viewer's speed: the shown-or-refused
    // choice above is what it checks.
    QSKIP("layout time is not judged under the address checker");
#endif
    static const double plain = [] {
        const auto plainFile = [](int n) { return "{\\rtf1 " + QByteArray("a\\par ").repeated(n) + "}"; };
        return LayoutSeconds(plainFile(MostShown(plainFile)));
    }();
    const double seconds = LayoutSeconds(make(most));
    QVERIFY2(seconds <= 1.5 * plain + 0.05,
             qPrintable(QStringLiteral("%1 paragraphs: %2 s, the largest plain file %3 s")
                            .arg(most).arg(seconds).arg(plain)));
}

// Every {\sub …} of the shipped help is a subscript in the document.
void TestRtfReader::shippedHelpShowsItsSubscripts()
{
    const QByteArray help = ShippedHelp();
    QTextDocument doc;
    QCOMPARE(LoadRtfOrText(help, doc), RtfResult::Rich);
    int subscripts = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            subscripts += it.fragment().charFormat().verticalAlignment() == QTextCharFormat::AlignSubScript;
    }
    QVERIFY(subscripts > 0);
    QCOMPARE(subscripts, help.count("{\\sub "));
}

// Bytes are counted first, whatever they hold: here a destination no one shows.
void TestRtfReader::tooLargeLeavesDocumentAlone()
{
    auto document = [](qsizetype size) {
        QByteArray data = "{\\rtf1{\\*\\pad ";
        return data.append(QByteArray(size - data.size() - 3, 'x')).append("}a}");
    };
    QTextDocument doc;
    doc.setPlainText("old content");
    const RtfOutcome outcome = ReadRtfOrText(document(RtfMaxBytes + 1), doc);
    QCOMPARE(outcome.result, RtfResult::TooLarge);
    QCOMPARE(outcome.limit, RtfLimit::Bytes);
    QCOMPARE(doc.toPlainText(), QString("old content"));
    QCOMPARE(LoadRtfOrText(document(RtfMaxBytes), doc), RtfResult::Rich);
    QCOMPARE(doc.toPlainText(), QString("a"));
}

// Lines are counted before anything is built, so that a file of nothing but
// line ends is refused at once. CR LF counts once.
void TestRtfReader::tooManyLinesLeavesDocumentAlone_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("rich");
    QTest::newRow("\\par") << QByteArray("\\par ") << true;
    QTest::newRow("\\line") << QByteArray("\\line ") << true;
    QTest::newRow("backslash LF") << QByteArray("\\\n") << true;
    QTest::newRow("CR LF") << QByteArray("\r\n") << false;
}

void TestRtfReader::tooManyLinesLeavesDocumentAlone()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, rich);
    auto document = [&](qsizetype lines) {
        const QByteArray body = line.repeated(lines);
        return rich ? "{\\rtf1 " + body + "}" : body;
    };
    QTextDocument doc;
    QVERIFY(ReadRtfOrText(document(RtfMaxLines), doc).limit != RtfLimit::Lines);
    doc.setPlainText("old content");
    const RtfOutcome outcome = ReadRtfOrText(document(RtfMaxLines + 1), doc);
    QCOMPARE(outcome.result, RtfResult::TooLarge);
    QCOMPARE(outcome.limit, RtfLimit::Lines);
    QCOMPARE(doc.toPlainText(), QString("old content"));
}

// Qt lays out a word wider than the line in time quadratic in its length.
void TestRtfReader::longWordsGetBreakOpportunities()
{
    const QString zwsp(QChar(0x200B));
    const QString word = QString(256, 'a') + zwsp + QString(256, 'a') + zwsp + "aa";
    QTextDocument doc;
    LoadRtfOrText(QByteArray(514, 'a'), doc);
    QCOMPARE(Text(doc), word);
    LoadRtfOrText("{\\rtf1 " + QByteArray(200, 'a') + "\\b " + QByteArray(314, 'a') + "}", doc);
    QCOMPARE(Text(doc), word);
    LoadRtfOrText("{\\rtf1 " + QByteArray(255, 'a') + " " + QByteArray(256, 'a') + "\\par " + QByteArray(256, 'a') + "}", doc);
    QCOMPARE(Text(doc).count(zwsp), 0);
}

// Qt places a long stack of combining marks on its base very slowly, and no
// script needs more than a few: beyond 30 on one base they are dropped.
void TestRtfReader::longMarkStacksAreCut()
{
    const QString acute(QChar(0x0301));
    const QByteArray marks = acute.repeated(40).toUtf8();
    QTextDocument doc;
    LoadRtfOrText("a" + marks + "b" + marks, doc);
    QCOMPARE(Text(doc), "a" + acute.repeated(30) + "b" + acute.repeated(30));
    const QByteArray escaped = QByteArray("\\u769?").repeated(20);
    LoadRtfOrText("{\\rtf1 a" + escaped + "{\\b " + escaped + "}}", doc);
    QCOMPARE(Text(doc), "a" + acute.repeated(30));
}

// Each run costs the document a fragment; past the limit the text goes on in the last format.
void TestRtfReader::formatsBeyondTheRunLimitKeepTheText()
{
    const QByteArray data = "{\\rtf1 " + QByteArray("\\b x\\b0 y").repeated(60000) + "\\b z}";
    QTextDocument doc;
    QCOMPARE(LoadRtfOrText(data, doc), RtfResult::Rich);
    const QString text = Text(doc).remove(QChar(0x200B));
    QCOMPARE(text, QString("xy").repeated(60000) + "z");
    QCOMPARE(At(doc, "x").charFormat().fontWeight(), int(QFont::Bold));
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    QCOMPARE(end.charFormat().fontWeight(), int(QFont::Normal));  // "z" after \b: formats stopped
}

// Parameters beyond 32 bits saturate; sizes and indents stay within what a page can show.
void TestRtfReader::hugeParametersAreClamped()
{
    QTextDocument doc;
    const QByteArray data = "{\\rtf1\\fs99999999999999999999 S\\cf-99999999999999 "
                            "\\li99999999999\\fi-99999999999{\\uc99999999999 \\u99999999999 xyz}\\par"
                            "\\b-4294967296 B\\fs-5 D}";
    QCOMPARE(LoadRtfOrText(data, doc), RtfResult::Rich);
    QCOMPARE(Text(doc), QString("S\nBD"));
    QCOMPARE(At(doc, "S").charFormat().fontPointSize(), 1638.0);
    QCOMPARE(At(doc, "S").blockFormat().leftMargin(), 31680 / 15.0);
    QCOMPARE(At(doc, "S").blockFormat().textIndent(), -31680 / 15.0);
    QCOMPARE(At(doc, "B").charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(At(doc, "D").charFormat().fontPointSize(), 12.0);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
