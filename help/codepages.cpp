// SPDX-License-Identifier: GPL-3.0-or-later
// codepages : code pages by charset and by name, the decoder cache, and the
// cleaning and breaking of decoded text.
#include "help/codepages.h"

#include <utility>

namespace {

// Once this many decoders are cached, a new code page gets the Windows-1252 decoder instead; 1252
// itself may still be added, so the cache can hold one more.
constexpr int MaxCachedCodePages = 16;

// Any code page not listed becomes "windows-N", so 1251 gives "windows-1251". A name Qt does not
// know yields an invalid decoder, which Decoder replaces with the default.
QByteArray CodePageName(int cp)
{
    switch (cp) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 866: return "IBM866";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 950: return "Big5";
    case 10000: return "macintosh";
    default: return "windows-" + QByteArray::number(cp);
    }
}

// The zero-width space counts as a break, so the ones BreakLongWords inserts end a stretch too.
bool IsBreak(char16_t u)
{
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == QChar::LineSeparator
           || u == QChar::ParagraphSeparator || u == 0x200B;
}

}  // namespace

namespace rtf {

int CodePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return documentCodePage;  // ANSI, DEFAULT, SYMBOL and the unknown
    }
}

QString CodePages::Decode(int cp, QByteArrayView bytes)
{
    QStringDecoder& decoder = Decoder(cp);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    // Cached decoders are shared between calls, so state left by earlier bytes is cleared first.
    decoder.resetState();
    return decoder.decode(bytes);
}

QStringDecoder& CodePages::Decoder(int cp)
{
    auto it = cache_.find(cp);
    if (it != cache_.end())
        return it->second;
    // The recursion ends: for DefaultCodePage both fallbacks are skipped and a decoder is always
    // cached.
    if (cache_.size() >= MaxCachedCodePages && cp != DefaultCodePage)
        return Decoder(DefaultCodePage);
    // 65001 is UTF-8; through CodePageName it would become "windows-65001".
    QStringDecoder decoder = cp == 65001 ? QStringDecoder(QStringDecoder::Utf8)
                                         : QStringDecoder(CodePageName(cp).constData());
    if (!decoder.isValid() && cp != DefaultCodePage)
        return Decoder(DefaultCodePage);
    return cache_.emplace(cp, std::move(decoder)).first->second;
}

bool IsUnwanted(QChar c, bool keepLineEnds)
{
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u != '\t' && !(keepLineEnds && (u == '\n' || u == '\r'));
    return u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == 0xFFFE || u == 0xFFFF
           || (!keepLineEnds && u == QChar::ParagraphSeparator);
}

// With MaxWordLength 256, a 600-letter run gets a zero-width space before its 257th and 513th
// letters: the count reaches 257, a break goes in, and counting restarts at 1.
void BreakLongWords(QString& text, int& sinceBreak)
{
    QString out;
    out.reserve(text.size() + text.size() / MaxWordLength + 1);
    for (const QChar c : std::as_const(text)) {
        if (IsBreak(c.unicode())) {
            sinceBreak = 0;
        } else if (++sinceBreak > MaxWordLength) {
            out.append(QChar(0x200B));
            sinceBreak = 1;
        }
        out.append(c);
    }
    text = std::move(out);
}

QString DecodePlainText(const QByteArray& data)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    // One invalid byte anywhere sends the whole text through Windows-1251, using a fresh
    // CodePages.
    if (utf8.hasError())
        text = CodePages().Decode(1251, data);
    text.removeIf([](QChar c) { return IsUnwanted(c, true); });
    int sinceBreak = 0;
    BreakLongWords(text, sinceBreak);
    return text;
}

}  // namespace rtf
