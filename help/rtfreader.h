// SPDX-License-Identifier: GPL-3.0-or-later
// rtfreader : reads a rich-text (RTF) document — the help file — into a
// QTextDocument. It is the one reader of outside data in the program: every
// input is read in linear time and bounded memory, and content that is not
// well-formed RTF is shown as plain text instead.
#pragma once

#include <QByteArray>

class QTextDocument;

enum class RtfResult {
    Rich,           // read as RTF, with its formatting
    PlainFallback,  // not RTF (no "{\rtf" header, unbalanced or too deep groups): read as text
    TooLarge,       // over RtfMaxBytes or RtfMaxLines: nothing read, the document is unchanged
};

// Largest document read, in bytes. The help file is a few pages of text; a
// larger file is refused with a message rather than read.
inline constexpr qsizetype RtfMaxBytes = 8 * 1024 * 1024;

// Most lines (paragraphs and line breaks) read. Qt takes some microseconds to
// build and lay out each line, so this bounds the time that showing a file
// takes to a few seconds; a help file has some thousands.
inline constexpr qsizetype RtfMaxLines = 100000;

// Deepest group nesting read as RTF; deeper content is read as plain text.
inline constexpr int RtfMaxDepth = 256;

// Replaces the content of doc with data, read as RTF or, failing that, as
// plain text (UTF-8, or Windows-1251 where it is not valid UTF-8).
RtfResult LoadRtfOrText(const QByteArray& data, QTextDocument& doc);
