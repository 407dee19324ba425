// SPDX-License-Identifier: GPL-3.0-or-later
// rtfreader : reads a rich-text (RTF) document — the help file — into a
// QTextDocument. It is the one reader of outside data in the program: every
// input is read in linear time and bounded memory, read as a word processor
// reads it (groups left open close at the end of the data, text after the
// outermost group is ignored, groups nested too deep are skipped), and data
// without an RTF header is shown as plain text. Before the document is
// touched, the cost of laying the text out is estimated, and a document that
// Qt could not lay out within a few seconds is refused.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>

class QTextDocument;

enum class RtfResult {
    Rich,           // read as RTF, with its formatting
    PlainFallback,  // not RTF (no "{\rtf" header): read as text
    TooLarge,       // over one of the bounds below: nothing read, the document is unchanged
    NotRtf,         // a word processor's own format (a ZIP, OLE2 or PDF file), not text:
                    // nothing read, the document is unchanged
};

// The bound a document too large to show passed.
enum class RtfLimit {
    None,
    Bytes,      // RtfMaxBytes
    Lines,      // RtfMaxLines
    Height,     // RtfMaxHeight
    Work,       // RtfMaxWork
    Paragraph,  // RtfMaxParagraph
};

// Largest document read, in bytes. The help file is a few pages of text; a
// larger file is refused with a message rather than read.
inline constexpr qsizetype RtfMaxBytes = 8 * 1024 * 1024;

// Most lines (paragraphs and line breaks) of the file read: counted before
// anything else, so that a file of nothing but line ends is refused at once.
inline constexpr qsizetype RtfMaxLines = 100000;

// Deepest group nesting read; deeper groups are skipped.
inline constexpr int RtfMaxDepth = 256;

// The estimate lays the text out at this width in pixels: the narrowest
// text the help viewer allows, where the document is tallest.
inline constexpr int RtfLayoutWidth = 200;

// Tallest document shown, in pixels at RtfLayoutWidth. Qt's layout pages a
// document taller than 2^23 pixels without end; this leaves the estimate
// room to err by half.
inline constexpr double RtfMaxHeight = 4'000'000;

// Most layout work, in the units of rtf::LayoutCosts (a plain character is
// one): about 2 s of Qt's layout in the viewer on the development machine.
inline constexpr qsizetype RtfMaxWork = 3'000'000;

// Longest paragraph, in characters: Qt shapes a paragraph whole, at some tens
// of bytes a character.
inline constexpr qsizetype RtfMaxParagraph = 1'000'000;

// The layout as estimated at RtfLayoutWidth; for a refused document, as far
// as the estimate went.
struct RtfLayout {
    double height = 0;  // pixels
    qsizetype lines = 0;
    qsizetype paragraphs = 0;
    qsizetype characters = 0;  // paragraph ends included
    qsizetype longestParagraph = 0;
    qsizetype work = 0;
};

struct RtfOutcome {
    RtfResult result = RtfResult::PlainFallback;
    RtfLimit limit = RtfLimit::None;
    RtfLayout layout;
    // Control words met in the text that change nothing the viewer shows,
    // with how often each was met.
    std::map<QByteArray, qsizetype> unshown;
    // For NotRtf, what the file is, in the user's words ("документ PDF").
    QString format;
};

// Replaces the content of doc with data, read as RTF or, failing that, as
// plain text (UTF-8, or Windows-1251 where it is not valid UTF-8); a file a
// word processor saved in its own format is refused, not shown as text. The
// layout is estimated with doc's default font, margin and tab stops.
RtfOutcome ReadRtfOrText(const QByteArray& data, QTextDocument& doc);

inline RtfResult LoadRtfOrText(const QByteArray& data, QTextDocument& doc)
{
    return ReadRtfOrText(data, doc).result;
}

// The text as the viewer shows it: paragraphs and line breaks as '\n',
// capitals where the format asks for them, without the invisible break
// opportunities and soft hyphens.
QString ShownText(const QTextDocument& doc);
