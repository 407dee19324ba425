// SPDX-License-Identifier: GPL-3.0-or-later
// rtfreader : RTF to QTextDocument. A survey counts the document's lines
// without building anything; the builder then reads the document twice, first
// into the layout estimate and, if that stays within bounds, into the
// document, so a refused document never leaves a half-built one behind.
#include "rtf/rtfreader.h"

#include "rtf/codepages.h"
#include "rtf/layoutestimate.h"
#include "rtf/rtfbuilder.h"
#include "rtf/rtflexer.h"
#include "rtf/rtfwords.h"

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

namespace {

using rtf::Token;

bool HasRtfHeader(const QByteArray& data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return QByteArrayView(data).sliced(i).startsWith("{\\rtf");
}

// What a word processor's own file is, by its first bytes; empty for
// anything else. Shown as text, such a file would be a page of garbage.
QString WordProcessorFormat(const QByteArray& data)
{
    if (data.startsWith("PK\x03\x04"))
        return QStringLiteral("документ DOCX или ODT (архив ZIP)");
    if (data.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return QStringLiteral("документ DOC (Word 97–2003)");
    if (data.startsWith("%PDF-"))
        return QStringLiteral("документ PDF");
    return {};
}

// Words that end a line; counted wherever they stand, which can only overcount.
bool EndsLine(const Token& t)
{
    if (t.kind == Token::Symbol)
        return t.ch == '\r' || t.ch == '\n';
    if (t.kind != Token::Word)
        return false;
    const rtf::WordAction* a = rtf::FindWord(t.word);
    // A table's cell is a paragraph of its own, and so is its row's end where tables give out.
    return a && (a->act == rtf::Act::Par || a->act == rtf::Act::Line || a->act == rtf::Act::NestedRow
                 || a->act == rtf::Act::Row || a->act == rtf::Act::Cell);
}

// The lines of the document, up to the end of its outermost group.
qsizetype CountRtfLines(const QByteArray& data)
{
    rtf::Lexer lexer(data);
    qsizetype lines = 0;
    int depth = 0;
    for (Token t = lexer.Next(); t.kind != Token::End; t = lexer.Next()) {
        if (t.kind == Token::Open)
            ++depth;
        else if (t.kind == Token::Close && --depth == 0)
            break;
        lines += EndsLine(t);
    }
    return lines;
}

// Lines as setPlainText makes them: CR LF is one line end.
qsizetype CountLines(const QString& text)
{
    qsizetype lines = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == '\n' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator
            || (u == '\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++lines;
    }
    return lines;
}

RtfOutcome Refused(RtfLimit limit, const RtfLayout& layout = {})
{
    RtfOutcome outcome;
    outcome.result = RtfResult::TooLarge;
    outcome.limit = limit;
    outcome.layout = layout;
    return outcome;
}

}  // namespace

RtfOutcome ReadRtfOrText(const QByteArray& data, QTextDocument& doc)
{
    if (data.size() > RtfMaxBytes)
        return Refused(RtfLimit::Bytes);
    const bool rich = HasRtfHeader(data);
    if (!rich) {
        if (QString format = WordProcessorFormat(data); !format.isEmpty()) {
            RtfOutcome outcome;
            outcome.result = RtfResult::NotRtf;
            outcome.format = std::move(format);
            return outcome;
        }
    }
    const QString plain = rich ? QString() : rtf::DecodePlainText(data);
    if ((rich ? CountRtfLines(data) : CountLines(plain)) > RtfMaxLines)
        return Refused(RtfLimit::Lines);

    RtfOutcome outcome;
    outcome.result = rich ? RtfResult::Rich : RtfResult::PlainFallback;
    {
        rtf::LayoutEstimate estimate(doc.defaultFont(), RtfLayoutWidth, doc.documentMargin(),
                                     doc.defaultTextOption().tabStopDistance());
        if (rich) {
            rtf::Builder builder(estimate);
            builder.Read(data);
            outcome.unshown = builder.Unshown();
        } else {
            estimate.PlainText(plain);
        }
        if (estimate.Limit() != RtfLimit::None)
            return Refused(estimate.Limit(), estimate.Figures());
        outcome.layout = estimate.Figures();
    }

    // Loading is not an edit the user could undo; an undo record would only
    // double the memory the text takes.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    if (rich) {
        rtf::DocumentSink sink(doc);
        sink.Cursor().beginEditBlock();
        rtf::Builder(sink).Read(data);
        sink.Cursor().endEditBlock();
    } else {
        doc.setPlainText(plain);
    }
    doc.setUndoRedoEnabled(undo);
    return outcome;
}

QString ShownText(const QTextDocument& doc)
{
    QString text;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block != doc.begin())
            text += u'\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFont::Capitalization caps = fragment.charFormat().fontCapitalization();
            text += caps == QFont::AllUppercase || caps == QFont::SmallCaps ? fragment.text().toUpper()
                                                                            : fragment.text();
        }
    }
    text.replace(QChar::LineSeparator, u'\n');
    text.remove(QChar(0x200B));
    text.remove(QChar(0x00AD));
    return text;
}
