// SPDX-License-Identifier: GPL-3.0-or-later
// rtffonts : font and colour table entries, and the code page a font's
// text is written in.
#include "rtf/rtffonts.h"

#include <algorithm>

namespace rtf {

namespace {

// The tables the file defines are capped so that no file can make them grow without bound.
constexpr size_t MaxTableEntries = 4096;
constexpr qsizetype MaxFontNameBytes = 255;

}  // namespace

void FontTable::Word(Act act, int param)
{
    if (act == Act::Font) {
        number_ = param;
        // A new entry starts at charset 1 until a charset word says otherwise, with no name yet.
        charset_ = 1;
        name_.clear();
    } else if (act == Act::Charset) {
        charset_ = param;
    }
}

void FontTable::Byte(unsigned char byte, int documentCodePage, CodePages& codePages)
{
    // Bytes up to the ';' build the name; the ';' ends the entry.
    if (byte != ';') {
        if (name_.size() < MaxFontNameBytes)
            name_.append(static_cast<char>(byte));
        return;
    }
    // New numbers stop at the cap, but a number already in the table may still be defined again.
    if (fonts_.size() < MaxTableEntries || fonts_.count(number_)) {
        // A symbol font's name is decoded in charset 1's code page, not the symbol code page.
        const int cp = CodePageOfCharset(charset_ == SymbolCharset ? 1 : charset_, documentCodePage);
        const QString family = codePages.Decode(cp, name_).trimmed();
        fonts_[number_] = FontEntry{family, charset_, IsSymbolFamily(family)};
    }
    name_.clear();
}

const FontEntry* FontTable::Find(int number) const
{
    // A negative number stands for the document's default font.
    const auto it = fonts_.find(number < 0 ? default_ : number);
    return it == fonts_.end() ? nullptr : &it->second;
}

int FontTable::CodePageOf(int number, int documentCodePage) const
{
    const FontEntry* font = Find(number);
    // A symbol family overrides its charset; an unknown font falls back to charset 1.
    if (font && font->symbol)
        return SymbolCodePage;
    return CodePageOfCharset(font ? font->charset : 1, documentCodePage);
}

void ColorTable::Word(Act act, int param)
{
    const int value = std::clamp(param, 0, 255);
    switch (act) {
    case Act::Red: red_ = value; break;
    case Act::Green: green_ = value; break;
    case Act::Blue: blue_ = value; break;
    default: return;
    }
    // Only a red, green or blue word marks the entry as set.
    set_ = true;
}

void ColorTable::Byte(unsigned char byte)
{
    if (byte != ';')
        return;
    if (colors_.size() < MaxTableEntries)
        colors_.push_back(set_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    set_ = false;
}

QColor ColorTable::At(int index) const
{
    // An index outside the table also gives an invalid QColor.
    return index >= 0 && size_t(index) < colors_.size() ? colors_[size_t(index)] : QColor();
}

}  // namespace rtf
