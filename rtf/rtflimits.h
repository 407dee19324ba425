// SPDX-License-Identifier: GPL-3.0-or-later
// rtflimits : the bounds within which the RTF reader shows a document, and the
// layout it estimates against them. The bottom of the reader: its parts
// include this, and the reader's front door (rtfreader.h) passes it on.
#pragma once

#include <QtGlobal>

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
