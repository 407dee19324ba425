// SPDX-License-Identifier: GPL-3.0-or-later
// codepages : code pages by charset and by name, the decoder cache, the
// Symbol font's characters, and the cleaning and breaking of decoded text.
#include "rtf/codepages.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <utility>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#endif

namespace {

// Caps both the decoder cache and, on Windows, the set of accepted code pages: once 16 distinct
// pages are held, any further page is read as DefaultCodePage instead.
constexpr int MaxCachedCodePages = 16;

#if !defined(Q_OS_WIN)
// A name QStringDecoder can look up for a Windows code page number; pages without their own case
// are tried as "windows-" plus the number, so 1251 becomes "windows-1251", and Decoder falls back
// when that name is unknown.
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
#endif

// The zero-width space counts as a break, so one that Clean has inserted itself restarts the word
// count like a blank does.
bool IsBreak(char16_t u)
{
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == QChar::LineSeparator
           || u == QChar::ParagraphSeparator || u == 0x200B;
}

// Characters that would break the document's own structure (block and frame
// marks, object placeholders) or that no text shows (control codes).
bool IsUnwanted(char16_t u, bool keepLineEnds)
{
    // Below 0x20 only tab survives, plus LF and CR when line ends are kept; the paragraph
    // separator is dropped only when line ends are not kept.
    if (u < 0x20)
        return u != '\t' && !(keepLineEnds && (u == '\n' || u == '\r'));
    return u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == 0xFFFE || u == 0xFFFF
           || (!keepLineEnds && u == QChar::ParagraphSeparator);
}

bool IsCombiningMark(QChar c)
{
    // Spacing combining marks are counted too, so they also fall under the MaxCombiningMarks
    // limit.
    const QChar::Category k = c.category();
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

// The Symbol font's bytes 0x20 to 0xFF; 0 where it has no character.
constexpr char16_t SymbolTable[224] = {
    // 0x20: blank, punctuation and digits, with the few signs that replace ASCII ones
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40: capital Greek
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    // 0x60: small Greek
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    // 0x80: empty
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0: signs, arrows
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    // 0xC0: sets and logic
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0: brackets and the pieces of large ones
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

}  // namespace

namespace rtf {

int CodePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
    // A symbol charset maps to PrivateCodePage, not SymbolCodePage, so Decode turns each of its
    // bytes into U+F000 + byte.
    case SymbolCharset: return PrivateCodePage;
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
    default: return documentCodePage;  // ANSI, DEFAULT and the unknown
    }
}

char16_t SymbolCharacter(unsigned char byte)
{
    // Bytes below 0x20 stand for themselves; the rest index the 224-entry table from 0x20, so byte
    // 0x20 is entry 0 and 0xFF is entry 223.
    return byte < 0x20 ? byte : SymbolTable[byte - 0x20];
}

char16_t FromSymbolPrivateUse(char16_t c)
{
    // Subtracting 0xF000 gives the Symbol byte, e.g. U+F061 becomes byte 0x61; where the table has
    // 0 there, c is returned unchanged.
    if (c < 0xF020 || c > 0xF0FF)
        return c;
    const char16_t mapped = SymbolCharacter(static_cast<unsigned char>(c - 0xF000));
    return mapped ? mapped : c;
}

QString CodePages::Decode(int cp, QByteArrayView bytes)
{
    // The two symbol pages are decoded here on every platform: bytes the Symbol table leaves at 0
    // are dropped, while under PrivateCodePage no byte is dropped since 0xF000 + byte is never 0.
    if (cp == SymbolCodePage || cp == PrivateCodePage) {
        QString text;
        text.reserve(bytes.size());
        for (const char b : bytes) {
            const auto byte = static_cast<unsigned char>(b);
            const char16_t c = cp == SymbolCodePage ? SymbolCharacter(byte) : char16_t(0xF000 + byte);
            if (c)
                text.append(QChar(c));
        }
        return text;
    }
#if defined(Q_OS_WIN)
    // CodePage runs before the empty check, so even empty input records cp among the known pages.
    const int page = CodePage(cp);
    if (bytes.isEmpty())
        return {};
    // The output buffer has one UTF-16 unit per input byte, since every unit the conversion
    // produces consumes at least one byte.
    const int size = static_cast<int>(std::min<qsizetype>(bytes.size(), INT_MAX / 2));
    QString text(size, Qt::Uninitialized);
    const int length = MultiByteToWideChar(static_cast<UINT>(page), 0, bytes.data(), size,
                                           reinterpret_cast<wchar_t*>(text.data()), size);
    // A failed conversion falls back to Latin-1, one character per byte.
    if (length <= 0)
        return QString::fromLatin1(bytes);
    text.truncate(length);
    return text;
#else
    QStringDecoder& decoder = Decoder(cp);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    // The cached decoder is shared by every call for this page, so its state is cleared first;
    // otherwise an unfinished multibyte sequence from the last call would join this one.
    decoder.resetState();
    return decoder.decode(bytes);
#endif
}

#if defined(Q_OS_WIN)
// The code page used for cp: cp itself when Windows knows it and it is among
// the first few a file names, Windows-1252 otherwise (as on other systems).
int CodePages::CodePage(int cp)
{
    if (known_.count(cp))
        return cp;
    // A new page is accepted only while fewer than 16 are held and Windows reports it valid.
    if (known_.size() >= MaxCachedCodePages || cp <= 0 || !IsValidCodePage(static_cast<UINT>(cp)))
        return DefaultCodePage;
    known_.insert(cp);
    return cp;
}
#else
QStringDecoder& CodePages::Decoder(int cp)
{
    auto it = cache_.find(cp);
    if (it != cache_.end())
        return it->second;
    // The cp != DefaultCodePage tests stop the fallback after one level of recursion, and the
    // default page is cached even when the cache is full.
    if (cache_.size() >= MaxCachedCodePages && cp != DefaultCodePage)
        return Decoder(DefaultCodePage);
    QStringDecoder decoder = cp == 65001 ? QStringDecoder(QStringDecoder::Utf8)
                                         : QStringDecoder(CodePageName(cp).constData());
    if (!decoder.isValid() && cp != DefaultCodePage)
        return Decoder(DefaultCodePage);
    // std::map keeps references valid across later insertions, so callers can hold the returned
    // decoder while other pages are added.
    return cache_.emplace(cp, std::move(decoder)).first->second;
}
#endif

void TextCleaner::Clean(QString& text)
{
    QString out;
    // Room for one inserted zero-width space per MaxWordLength characters.
    out.reserve(text.size() + text.size() / MaxWordLength + 1);
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        if (IsUnwanted(u, keepLineEnds_))
            continue;
        if (IsCombiningMark(c)) {
            // The 31st and later marks after one base are dropped.
            if (++marks_ > MaxCombiningMarks)
                continue;
        } else if (!c.isLowSurrogate()) {
            // A low surrogate leaves the mark count alone, so a surrogate pair resets it once,
            // through its high half.
            marks_ = 0;
        }
        if (IsBreak(u)) {
            sinceBreak_ = 0;
        } else if (++sinceBreak_ > MaxWordLength && !c.isLowSurrogate()) {
            out.append(QChar(0x200B));
            sinceBreak_ = 1;
        }
        out.append(c);
    }
    // sinceBreak_ and marks_ carry into the next Clean call until Reset.
    text = std::move(out);
}

QString DecodePlainText(const QByteArray& data)
{
    // Stateless judges the whole buffer in one call; any invalid byte sends all of it to
    // Windows-1251 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = CodePages().Decode(1251, data);
    TextCleaner(true).Clean(text);
    return text;
}

bool IsSymbolFamily(const QString& family)
{
    return family.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

char16_t SymbolFieldCharacter(const QByteArray& instruction, int documentCodePage, CodePages& codePages)
{
    // simplified collapses whitespace, so "SYMBOL 119 \f "Symbol" \s 12" splits into SYMBOL, 119,
    // \f, "Symbol", \s, 12.
    const QList<QByteArray> parts = instruction.simplified().split(' ');
    if (parts.size() < 2 || parts[0].toUpper() != "SYMBOL")
        return 0;
    bool ok = false;
    const QByteArray& number = parts[1];
    const uint code = number.startsWith("0x") || number.startsWith("0X") ? number.mid(2).toUInt(&ok, 16)
                                                                          : number.toUInt(&ok);
    // The number may be decimal or 0x-prefixed hex; 0 and anything above 0xFFFF give no character.
    if (!ok || code == 0 || code > 0xFFFF)
        return 0;
    bool unicode = false;
    QByteArray font;
    for (qsizetype i = 2; i < parts.size(); ++i) {
        if (parts[i] == "\\u")
            unicode = true;
        else if (parts[i] == "\\f" && i + 1 < parts.size())
            font = parts[++i];
    }
    while (font.startsWith('"'))
        font.remove(0, 1);
    while (font.endsWith('"'))
        font.chop(1);
    // Without \f, only codes U+F020…U+F0FF are taken as the Symbol font's.
    const bool symbolFont = font.isEmpty() ? (code >= 0xF020 && code <= 0xF0FF)
                                           : IsSymbolFamily(QString::fromLatin1(font));
    if (symbolFont) {
        const char16_t c = code < 0x100 ? SymbolCharacter(static_cast<unsigned char>(code))
                                        : FromSymbolPrivateUse(static_cast<char16_t>(code));
        // Can be 0 where the Symbol table has no character, which callers read as no symbol.
        return c;
    }
    if (unicode || code >= 0x100)
        return static_cast<char16_t>(code);
    const QString decoded = codePages.Decode(documentCodePage, QByteArray(1, static_cast<char>(code)));
    // A single byte in the document's code page must decode to exactly one character; anything
    // else gives 0.
    return decoded.size() == 1 ? decoded[0].unicode() : 0;
}

}  // namespace rtf
