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

#include "rtf/rtflimits.h"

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
