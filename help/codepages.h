// SPDX-License-Identifier: GPL-3.0-or-later
// codepages : the code pages an RTF file names, decoding bytes in them, and
// the cleaning of decoded text before it goes into a document.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <map>

namespace rtf {

inline constexpr int DefaultCodePage = 1252;  // what \ansi means without \ansicpg
// Qt lays out a word longer than the line in time quadratic in its length, so
// longer stretches without a break get an invisible break opportunity.
inline constexpr int MaxWordLength = 256;

// The code page of a font's \fcharset, or documentCodePage where the charset names none.
int CodePageOfCharset(int charset, int documentCodePage);

// Decoders by code page, made on first use. Code pages the system does not
// know, and any beyond the first few a file names, are read as Windows-1252.
class CodePages {
public:
    QString Decode(int cp, QByteArrayView bytes);

private:
    QStringDecoder& Decoder(int cp);

    std::map<int, QStringDecoder> cache_;
};

// Characters that would break the document's own structure (block and frame
// marks, object placeholders) or that no text shows (control codes).
bool IsUnwanted(QChar c, bool keepLineEnds);

// Inserts a zero-width space into every stretch of MaxWordLength characters
// without a break; sinceBreak carries the stretch from one piece of text to the next.
void BreakLongWords(QString& text, int& sinceBreak);

// Text that is not RTF: UTF-8, or Windows-1251 where it is not valid UTF-8,
// without unwanted characters and with its long words broken.
QString DecodePlainText(const QByteArray& data);

}  // namespace rtf
