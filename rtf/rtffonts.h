// SPDX-License-Identifier: GPL-3.0-or-later
// rtffonts : the document's font table (each font number's family and
// character set, which decides the code page of the text in it) and its
// colour table, read entry by entry as the builder meets their words.
#pragma once

#include "rtf/codepages.h"
#include "rtf/rtfwords.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <unordered_map>
#include <vector>

namespace rtf {

struct FontEntry {
    QString family;
    int charset = 1;  // DEFAULT_CHARSET: the document's code page
    bool symbol = false;  // the Symbol font: its characters are mapped to Unicode
};

class FontTable {
public:
    // \fN starts an entry, \fcharsetN gives its character set.
    void Word(Act act, int param);
    // A byte of the entry's name; ';' ends the entry, its name decoded in
    // the code page of its character set (the document's is documentCodePage).
    void Byte(unsigned char byte, int documentCodePage, CodePages& codePages);
    // \deffN: the font of text that names none.
    void SetDefault(int number) { default_ = number; }
    // The font with this number (-1: the default), or nullptr if the table has none.
    const FontEntry* Find(int number) const;
    // The code page of text in this font.
    int CodePageOf(int number, int documentCodePage) const;

private:
    std::unordered_map<int, FontEntry> fonts_;
    int default_ = 0;
    // The entry being read.
    int number_ = 0;
    int charset_ = 1;
    QByteArray name_;
};

class ColorTable {
public:
    // \redN, \greenN, \blueN of the entry being read.
    void Word(Act act, int param);
    // ';' ends the entry; one without components is the automatic colour.
    void Byte(unsigned char byte);
    // The colour with this index; invalid for the automatic colour and
    // for an index the table does not have.
    QColor At(int index) const;

private:
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool set_ = false;
};

}  // namespace rtf
