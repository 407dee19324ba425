// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader: text, character and paragraph formats on small documents,
// the plain-text fallback, and inputs at and beyond the reader's bounds.
#include "help/rtfreader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

// Feeds byte arrays to LoadRtfOrText and checks the RtfResult it returns and the QTextDocument it
// fills, reading the result back through Text and At. Each test slot except the first-listed
// `text` family takes its rows from a matching _data slot. The limits RtfMaxDepth, RtfMaxBytes and
// RtfMaxLines are probed in pairs: exactly at the limit still loads, and one beyond either falls
// back to plain text or is refused with the document left as it was. Declaring RtfResult as a
// metatype lets it be a QTest data column and be compared with QCOMPARE.
Q_DECLARE_METATYPE(RtfResult)

namespace {
// The document's text with paragraphs as '\n' and every other character kept
// as it is (toPlainText would turn no-break spaces and line breaks into others).
QString Text(const QTextDocument& doc)
{
    // Blocks come out separated by U+2029, which is mapped to '\n' so expected strings can be
    // written plainly; U+2028 from \line stays as it is.
    QString text = doc.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// The cursor just after the first character of probe, whose format it then reports.
QTextCursor At(QTextDocument& doc, const QString& probe)
{
    // find returns a cursor selecting the probe, or a null cursor when it is absent, which callers
    // report through QVERIFY2 with the whole text.
    QTextCursor found = doc.find(probe);
    if (found.isNull())
        return found;
    QTextCursor c(&doc);
    // A cursor's charFormat describes the character before it, so standing one past the probe's
    // start reports the probe's own first character.
    c.setPosition(found.selectionStart() + 1);
    return c;
}

QByteArray Nested(int depth)
{
    // The \rtf1 group counts as the first level, so Nested(3) is "{\rtf1 {{deep}}}": three opening
    // braces and three closing ones.
    return "{\\rtf1 " + QByteArray(depth - 1, '{') + "deep" + QByteArray(depth, '}');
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
    void tooLargeLeavesDocumentAlone();
    void tooManyLinesLeavesDocumentAlone_data();
    void tooManyLinesLeavesDocumentAlone();
    void longWordsGetBreakOpportunities();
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

    // The trailing \par opens an empty last paragraph, which shows as the final '\n'.
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 one\\par two\\par}") << "one\ntwo\n" << rich;
    QTest::newRow("line break, tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << "a\u2028b\tc" << rich;
    QTest::newRow("line ends are not text") << QByteArray("{\\rtf1 a\r\nb\nc}") << "abc" << rich;
    // A backslash followed by a line feed acts as a paragraph break, unlike the bare line feeds in
    // the row above.
    QTest::newRow("backslash line end is \\par") << QByteArray("{\\rtf1 a\\\nb}") << "a\nb" << rich;
    QTest::newRow("escapes") << QByteArray("{\\rtf1 \\{a\\}\\\\}") << "{a}\\" << rich;
    QTest::newRow("special characters")
        << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
        << "a\u00A0b\u00ADc\u2011d\u2014\u2013\u2022\u2018\u2019\u201C\u201D" << rich;
    QTest::newRow("cp1251 hex") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                << "Привет" << rich;
    // With no \ansicpg, hex escapes decode as code page 1252.
    QTest::newRow("cp1252 by default") << QByteArray("{\\rtf1\\ansi caf\\'e9 \\'93q\\'94}") << "café “q”" << rich;
    // The \fcharset of the current font selects the code page for its hex escapes, overriding the
    // document's \ansicpg.
    QTest::newRow("Cyrillic font in a 1252 document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial;}}"
                      "\\f1 \\'cf\\'f0 \\f0 \\'e9}")
        << "Пр é" << rich;
    QTest::newRow("raw 8-bit bytes") << QByteArray("{\\rtf1\\ansicpg1251 \xcf\xf0}") << "Пр" << rich;
    QTest::newRow("\\u skips one fallback by default") << QByteArray("{\\rtf1 \\u1055?\\u1088?x}") << "Прx" << rich;
    QTest::newRow("\\uc2 skips hex escapes") << QByteArray("{\\rtf1\\uc2 \\u1055\\'cf\\'cf x}") << "П x" << rich;
    QTest::newRow("\\uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 \\u1055 a}") << "Пa" << rich;
    QTest::newRow("negative \\u") << QByteArray("{\\rtf1 \\u-1279?}") << "\uFB01" << rich;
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
    // \bin3 takes the next three bytes "{}}" as data, so those braces do not open or close groups.
    QTest::newRow("binary data skipped whole") << QByteArray("{\\rtf1 a\\bin3 {}}b}") << "ab" << rich;
    QTest::newRow("control codes dropped") << QByteArray("{\\rtf1 a\x01\\u0?\\u8233?\\u65532?b}") << "ab" << rich;
    // The explicit length keeps the embedded NUL bytes; whitespace, NUL and 0x1A after the final
    // brace are accepted as padding.
    QTest::newRow("padding after the end") << QByteArray("{\\rtf1 a}\r\n \0\x1a", 15) << "a" << rich;
    QTest::newRow("deepest nesting read") << Nested(RtfMaxDepth) << "deep" << rich;

    QTest::newRow("plain text") << QByteArray("just text\r\nline 2") << "just text\nline 2" << plain;
    QTest::newRow("UTF-8 text") << QByteArray("Привет\n") << "Привет\n" << plain;
    QTest::newRow("CP1251 text") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2") << "Привет" << plain;
    QTest::newRow("empty") << QByteArray() << "" << plain;
    // Malformed RTF from here on falls back to plain text, showing the input bytes unchanged.
    QTest::newRow("unclosed group") << QByteArray("{\\rtf1 a{\\b b}") << "{\\rtf1 a{\\b b}" << plain;
    QTest::newRow("extra closing brace") << QByteArray("{\\rtf1 a}}") << "{\\rtf1 a}}" << plain;
    QTest::newRow("text after the end") << QByteArray("{\\rtf1 a}b") << "{\\rtf1 a}b" << plain;
    QTest::newRow("escaped brace does not close") << QByteArray("{\\rtf1 a\\}") << "{\\rtf1 a\\}" << plain;
    // \bin asks for more bytes than remain, so it swallows the closing brace and the group never
    // closes.
    QTest::newRow("binary data eats the end") << QByteArray("{\\rtf1 \\bin99999 }") << "{\\rtf1 \\bin99999 }" << plain;
    QTest::newRow("nesting too deep") << Nested(RtfMaxDepth + 1) << QString::fromLatin1(Nested(RtfMaxDepth + 1))
                                      << plain;
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QFETCH(RtfResult, result);
    QTextDocument doc;
    // Seeding the document means rows such as "empty" prove the old content is replaced, not kept.
    doc.setPlainText("old content");
    QCOMPARE(LoadRtfOrText(data, doc), result);
    // Zero-width spaces are removed here because long runs get them inserted, which is checked in
    // longWordsGetBreakOpportunities.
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
    // \deff0 makes f0 the default font; the colour table opens with an empty entry, so index 1 is
    // red and index 2 is navy.
    auto doc = [&](const char* body) { return "{\\rtf1\\deff0" + tables + body + "}"; };
    const QColor none;
    const QColor navy(0, 0, 128);

    // Without \fs the size is 12 points.
    QTest::newRow("default") << doc("x") << "x" << false << false << false << 12.0 << none << "Arial";
    QTest::newRow("bold") << doc("x\\b B\\b0 x") << "B" << true << false << false << 12.0 << none << "Arial";
    QTest::newRow("\\b0 ends bold") << doc("\\b x\\b0 N") << "N" << false << false << false << 12.0 << none << "Arial";
    QTest::newRow("italic") << doc("\\i I") << "I" << false << true << false << 12.0 << none << "Arial";
    QTest::newRow("underline") << doc("\\ul U") << "U" << false << false << true << 12.0 << none << "Arial";
    QTest::newRow("\\ulnone") << doc("\\ul x\\ulnone N") << "N" << false << false << false << 12.0 << none << "Arial";
    QTest::newRow("\\ul0") << doc("\\ul x\\ul0 N") << "N" << false << false << false << 12.0 << none << "Arial";
    // \plain resets bold, italic, underline, size, colour and font to the defaults, including
    // \deff's Arial.
    QTest::newRow("\\plain resets") << doc("\\f1\\b\\i\\ul\\fs40\\cf2 x\\plain P") << "P" << false << false << false
                                    << 12.0 << none << "Arial";
    QTest::newRow("group restores") << doc("{\\b\\cf1 x}O") << "O" << false << false << false << 12.0 << none
                                    << "Arial";
    // \fs counts half-points: 40 gives 20.0.
    QTest::newRow("size") << doc("\\fs40 S") << "S" << false << false << false << 20.0 << none << "Arial";
    QTest::newRow("colour") << doc("\\cf2 C") << "C" << false << false << false << 12.0 << navy << "Arial";
    QTest::newRow("\\cf0 automatic") << doc("\\cf2 x\\cf0 A") << "A" << false << false << false << 12.0 << none
                                     << "Arial";
    // An index beyond the three colour-table entries sets no foreground, like \cf0.
    QTest::newRow("colour out of range") << doc("\\cf9 A") << "A" << false << false << false << 12.0 << none
                                         << "Arial";
    QTest::newRow("font") << doc("\\f1 T") << "T" << false << false << false << 12.0 << none << "Times New Roman";
    QTest::newRow("\\deff") << QByteArray("{\\rtf1\\deff1" + tables + "D}") << "D" << false << false << false
                            << 12.0 << none << "Times New Roman";
    // \fs20 gives 10 points; with no font table no family is set at all.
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
    // fontWeight is an integer, so bold is compared as a flag.
    QTEST(f.fontWeight() == QFont::Bold, "bold");
    QTEST(f.fontItalic(), "italic");
    QTEST(f.fontUnderline(), "underline");
    QTEST(f.fontPointSize(), "points");
    // Only a set foreground is read, so the automatic colour compares as an invalid QColor.
    QTEST(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(), "colour");
    // value(0) yields an empty string when no family is set, matching the empty column.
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
    // Twips divide by 15: 1440 gives 96, 720 gives 48 and -360 gives -24.
    QTest::newRow("indents") << QByteArray("{\\rtf1\\li1440\\ri720\\fi-360 I\\par}") << "I" << left << 96.0 << 48.0
                             << -24.0 << o << o;
    // 150 twips before is 10 pixels and 300 after is 20.
    QTest::newRow("spacing") << QByteArray("{\\rtf1\\sb150\\sa300 S\\par}") << "S" << left << o << o << o << 10.0
                             << 20.0;
    QTest::newRow("\\pard resets") << QByteArray("{\\rtf1\\qc\\li300\\sa90 x\\par\\pard P\\par}") << "P" << left << o
                                   << o << o << o << o;
    // Paragraph properties are taken as they stand at the \par, so \qr after the text still aligns
    // E right.
    QTest::newRow("set by the end of the paragraph") << QByteArray("{\\rtf1 E\\qr\\par}") << "E"
                                                     << int(Qt::AlignRight) << o << o << o << o << o;
    // Text after the last \par still forms a paragraph with the properties in force.
    QTest::newRow("last paragraph without \\par") << QByteArray("{\\rtf1 x\\par\\qc Z}") << "Z"
                                                  << int(Qt::AlignHCenter) << o << o << o << o << o;
    // \li150 is 10 pixels and \fi-1440 would be -96; the indent is clamped to -10 so the first
    // line starts no further left than the page edge.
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

void TestRtfReader::tooLargeLeavesDocumentAlone()
{
    QTextDocument doc;
    doc.setPlainText("old content");
    // One byte past RtfMaxBytes is refused before anything is written to the document.
    QCOMPARE(LoadRtfOrText(QByteArray(RtfMaxBytes + 1, 'a'), doc), RtfResult::TooLarge);
    QCOMPARE(doc.toPlainText(), QString("old content"));
    // Exactly RtfMaxBytes is accepted; having no opening brace, it is read as plain text.
    QCOMPARE(LoadRtfOrText(QByteArray(RtfMaxBytes, 'a'), doc), RtfResult::PlainFallback);
}

// Lines are what Qt spends its time on, so a file of many short lines is as
// large as one of many bytes. CR LF counts once.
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
    // Rich rows wrap the repeated line in an \rtf1 group; the CR LF row stays plain text.
    auto document = [&](qsizetype lines) {
        const QByteArray body = line.repeated(lines);
        return rich ? "{\\rtf1 " + body + "}" : body;
    };
    QTextDocument doc;
    // At exactly RtfMaxLines the document loads; the next call checks that one more line is
    // refused and the document is left untouched.
    QCOMPARE(LoadRtfOrText(document(RtfMaxLines), doc), rich ? RtfResult::Rich : RtfResult::PlainFallback);
    doc.setPlainText("old content");
    QCOMPARE(LoadRtfOrText(document(RtfMaxLines + 1), doc), RtfResult::TooLarge);
    QCOMPARE(doc.toPlainText(), QString("old content"));
}

// Qt lays out a word wider than the line in time quadratic in its length.
void TestRtfReader::longWordsGetBreakOpportunities()
{
    const QString zwsp(QChar(0x200B));
    // A zero-width space goes in before the 257th character of an unbroken run: 514 letters give
    // 256, a break, 256, a break, then 2.
    const QString word = QString(256, 'a') + zwsp + QString(256, 'a') + zwsp + "aa";
    QTextDocument doc;
    LoadRtfOrText(QByteArray(514, 'a'), doc);
    QCOMPARE(Text(doc), word);
    // Switching to bold after 200 letters does not restart the count, so the 514 letters still
    // give the same two breaks.
    LoadRtfOrText("{\\rtf1 " + QByteArray(200, 'a') + "\\b " + QByteArray(314, 'a') + "}", doc);
    QCOMPARE(Text(doc), word);
    // A space after 255 letters and a \par after 256 each restart the count, and no run exceeds
    // 256 letters, so no break is inserted.
    LoadRtfOrText("{\\rtf1 " + QByteArray(255, 'a') + " " + QByteArray(256, 'a') + "\\par " + QByteArray(256, 'a') + "}", doc);
    QCOMPARE(Text(doc).count(zwsp), 0);
}

// Each run costs the document a fragment; past the limit the text goes on in the last format.
void TestRtfReader::formatsBeyondTheRunLimitKeepTheText()
{
    // 60000 repetitions make 120000 alternating bold and normal runs, more than the run limit
    // allows.
    const QByteArray data = "{\\rtf1 " + QByteArray("\\b x\\b0 y").repeated(60000) + "\\b z}";
    QTextDocument doc;
    QCOMPARE(LoadRtfOrText(data, doc), RtfResult::Rich);
    const QString text = Text(doc).remove(QChar(0x200B));
    QCOMPARE(text, QString("xy").repeated(60000) + "z");
    // The first x falls before the limit and keeps its bold.
    QCOMPARE(At(doc, "x").charFormat().fontWeight(), int(QFont::Bold));
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    // The last run accepted was a normal y, so z stays normal despite the \b before it.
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
    // The saturated size is clamped to 1638 points.
    QCOMPARE(At(doc, "S").charFormat().fontPointSize(), 1638.0);
    // \li is clamped to 31680 twips, that is 2112 pixels, and \fi to the matching negative, which
    // the edge rule then allows.
    QCOMPARE(At(doc, "S").blockFormat().leftMargin(), 31680 / 15.0);
    QCOMPARE(At(doc, "S").blockFormat().textIndent(), -31680 / 15.0);
    // -4294967296 saturates rather than wrapping to 0 in 32 bits, so \b stays nonzero and B is
    // bold.
    QCOMPARE(At(doc, "B").charFormat().fontWeight(), int(QFont::Bold));
    // A negative \fs gives the 12-point default rather than keeping the 1638 set earlier.
    QCOMPARE(At(doc, "D").charFormat().fontPointSize(), 12.0);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
