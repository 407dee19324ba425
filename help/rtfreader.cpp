// SPDX-License-Identifier: GPL-3.0-or-later
// rtfreader : RTF to QTextDocument. Two passes over the data: the first checks
// that it is well-formed RTF (header, balanced groups, bounded depth) and
// counts its lines without building anything; the second (rtfbuilder) builds
// the document and so never has to undo a half-built one. Both passes are one
// walk over the bytes.
#include "help/rtfreader.h"

#include "help/codepages.h"
#include "help/rtfbuilder.h"
#include "help/rtflexer.h"

#include <QString>
#include <QTextDocument>

namespace {

using rtf::Token;

// ---------------------------------------------------------------- first pass

bool HasRtfHeader(const QByteArray& data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return QByteArrayView(data).sliced(i).startsWith("{\\rtf");
}

// After the outermost group only padding may follow: blanks, NULs, Ctrl-Z.
bool IsPadding(const Token& t)
{
    return t.kind == Token::Byte && !t.hex && (t.ch == ' ' || t.ch == '\t' || t.ch == 0 || t.ch == 0x1A);
}

// Words that end a line; counted wherever they stand, which can only overcount.
bool EndsLine(const Token& t)
{
    if (t.kind == Token::Symbol)
        return t.ch == '\r' || t.ch == '\n';
    return t.kind == Token::Word
           && (t.word == "par" || t.word == "line" || t.word == "sect" || t.word == "page" || t.word == "row");
}

struct Survey {
    bool wellFormed = false;
    qsizetype lines = 0;
};

Survey SurveyRtf(const QByteArray& data)
{
    Survey survey;
    if (!HasRtfHeader(data))
        return survey;
    rtf::Lexer lexer(data);
    int depth = 0;
    bool closed = false;
    for (Token t = lexer.Next(); t.kind != Token::End; t = lexer.Next()) {
        if (closed) {
            if (!IsPadding(t))
                return survey;
        } else if (t.kind == Token::Open) {
            if (++depth > RtfMaxDepth)
                return survey;
        } else if (t.kind == Token::Close) {
            closed = --depth == 0;
        }
        survey.lines += EndsLine(t);
    }
    survey.wellFormed = closed;
    return survey;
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

}  // namespace

RtfResult LoadRtfOrText(const QByteArray& data, QTextDocument& doc)
{
    if (data.size() > RtfMaxBytes)
        return RtfResult::TooLarge;
    const Survey survey = SurveyRtf(data);
    const bool rich = survey.wellFormed;
    const QString plain = rich ? QString() : rtf::DecodePlainText(data);
    if ((rich ? survey.lines : CountLines(plain)) > RtfMaxLines)
        return RtfResult::TooLarge;
    // Loading is not an edit the user could undo; an undo record would only
    // double the memory the text takes.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    if (rich)
        rtf::Builder(doc).Read(data);
    else
        doc.setPlainText(plain);
    doc.setUndoRedoEnabled(undo);
    return rich ? RtfResult::Rich : RtfResult::PlainFallback;
}
