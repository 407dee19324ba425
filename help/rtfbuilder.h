// SPDX-License-Identifier: GPL-3.0-or-later
// rtfbuilder : the second pass of the RTF reader — builds the document from
// data the first pass has found well-formed: text in its code pages, character
// and paragraph formats, the font and colour tables.
#pragma once

#include "help/codepages.h"
#include "help/rtflexer.h"
#include "help/rtfreader.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <unordered_map>
#include <vector>

class QTextDocument;

namespace rtf {

inline constexpr int DefaultHalfPoints = 24;  // 12 pt

enum class Dest { Skip, Text, FontTable, ColorTable };

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = DefaultHalfPoints;
    int color = 0;  // index into the colour table; 0 is the automatic colour
    int font = -1;  // font number; -1 is the document's default font
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0;  // indents in twips
    int right = 0;
    int first = 0;
    int before = 0;  // space before and after the paragraph, in twips
    int after = 0;
};

// RTF saves and restores all formatting with every group.
struct Group {
    CharState chr;
    ParaState para;
    Dest dest = Dest::Skip;
    int uc = 1;  // bytes of fallback text after each \uN
};

struct FontEntry {
    QString family;
    int charset = 1;  // DEFAULT_CHARSET: the document's code page
};

struct WordAction;

// Reads the tokens of one well-formed document into doc, at the cursor, as one
// edit block; the outermost group's end ends the document.
class Builder {
public:
    explicit Builder(QTextDocument& doc) : cursor_(&doc) { stack_.reserve(RtfMaxDepth + 1); }
    void Read(const QByteArray& data);

private:
    Group& Top() { return stack_.back(); }
    void Take(const Token& t);
    void Open();
    void Close();
    void OnWord(const Token& t);
    void OnSymbol(unsigned char c);
    void OnByte(unsigned char byte);
    void TextWord(const WordAction& a, const Token& t);
    void CharacterWord(const WordAction& a, const Token& t);
    void ParagraphWord(const WordAction& a, const Token& t);
    void FontTableWord(const WordAction& a, const Token& t);
    void ColorTableWord(const WordAction& a, const Token& t);
    void CommitFont();
    void CommitColor();
    void StartRun();
    void AppendByte(unsigned char byte);
    void AppendChar(char16_t c);
    void DecodeBytes();
    void FlushRun();
    void EndParagraph();
    int CodePageOf(const CharState& s) const;
    const FontEntry* FindFont(int number) const;
    QTextCharFormat CharFormat(const CharState& s) const;

    QTextCursor cursor_;
    std::vector<Group> stack_;
    bool done_ = false;
    int runs_ = 0;
    int sinceBreak_ = 0;  // characters since the last break opportunity
    int skip_ = 0;  // fallback bytes still to skip after \uN
    int ansiCp_ = DefaultCodePage;
    int deff_ = 0;
    CodePages codePages_;
    std::unordered_map<int, FontEntry> fonts_;
    std::vector<QColor> colors_;
    // The font table entry being read.
    int entryNumber_ = 0;
    int entryCharset_ = 1;
    QByteArray entryName_;
    // The colour table entry being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    // Text not yet in the document, all in the format of runState_.
    CharState runState_;
    QByteArray runBytes_;
    QString runText_;
};

}  // namespace rtf
