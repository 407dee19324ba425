// SPDX-License-Identifier: GPL-3.0-or-later
// codepages : the code pages an RTF file names, decoding bytes in them (the
// Symbol font's among them), and the cleaning of decoded text before it goes
// into a document.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <map>
#include <set>

namespace rtf {

inline constexpr int DefaultCodePage = 1252;  // what \ansi means without \ansicpg
// Fonts with \fcharset2 (SYMBOL_CHARSET) keep their own byte meanings: the
// Symbol font's bytes are Greek letters and mathematical signs, and any other
// symbol font's bytes are read as the private-use characters U+F000 + byte.
inline constexpr int SymbolCodePage = 42;
inline constexpr int PrivateCodePage = 43;
inline constexpr int SymbolCharset = 2;
// Qt lays out a word longer than the line in time quadratic in its length, so
// longer stretches without a break get an invisible break opportunity.
inline constexpr int MaxWordLength = 256;

// The code page of a font's \fcharset, or documentCodePage where the charset names none.
int CodePageOfCharset(int charset, int documentCodePage);

// The character a byte of the Symbol font stands for; 0 for the bytes it leaves empty.
char16_t SymbolCharacter(unsigned char byte);

// Word writes the Symbol font's characters as the private-use U+F020…U+F0FF
// too: the character it stands for, or c itself outside that range.
char16_t FromSymbolPrivateUse(char16_t c);

// Decoders by code page, made on first use. Code pages the system does not
// know, and any beyond the first few a file names, are read as Windows-1252.
class CodePages {
public:
    QString Decode(int cp, QByteArrayView bytes);

private:
#if defined(Q_OS_WIN)
    // Qt on Windows decodes only UTF and Latin-1 by name (it has no ICU
    // there); the system decodes every Windows code page itself.
    int CodePage(int cp);

    std::set<int> known_;
#else
    QStringDecoder& Decoder(int cp);

    std::map<int, QStringDecoder> cache_;
#endif
};

// Whether a font family is the Symbol font, whose bytes are read as Greek
// letters and mathematical signs.
bool IsSymbolFamily(const QString& family);

// A field instruction "SYMBOL 119 \f "Symbol" \s 12": the character it stands
// for, or 0 when the instruction is another field's. The number is read in
// the field's font, or in the document's code page where it names none.
char16_t SymbolFieldCharacter(const QByteArray& instruction, int documentCodePage, CodePages& codePages);

// Combining marks on one base character beyond this many are dropped: no
// script needs more, and Qt lays out a long stack of them very slowly.
inline constexpr int MaxCombiningMarks = 30;

// Cleans decoded text before it goes into a document: drops unwanted
// characters and combining marks beyond MaxCombiningMarks, and inserts a
// zero-width space into every stretch of MaxWordLength characters without a
// break. Its state carries from one piece of text to the next.
class TextCleaner {
public:
    explicit TextCleaner(bool keepLineEnds) : keepLineEnds_(keepLineEnds) {}
    void Clean(QString& text);
    void Reset() { sinceBreak_ = 0; marks_ = 0; }

private:
    bool keepLineEnds_;
    int sinceBreak_ = 0;  // characters since the last break opportunity
    int marks_ = 0;       // combining marks since the last base character
};

// Text that is not RTF: UTF-8, or Windows-1251 where it is not valid UTF-8,
// without unwanted characters and with its long words broken.
QString DecodePlainText(const QByteArray& data);

}  // namespace rtf
