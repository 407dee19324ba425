// SPDX-License-Identifier: GPL-3.0-or-later
// rtfbuilder : the second pass of the RTF reader — reads the document's
// tokens into text with character and paragraph formats (the font and colour
// tables, code pages, fields, footnotes) and hands them to a sink: the
// layout estimate first, then, if that lets it through, the document itself.
#pragma once

#include "rtf/codepages.h"
#include "rtf/rtffonts.h"
#include "rtf/rtflexer.h"
#include "rtf/rtflimits.h"
#include "rtf/rtflists.h"
#include "rtf/rtfsink.h"
#include "rtf/rtfwords.h"

#include <QByteArray>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace rtf {

class TableAssembler;

inline constexpr int DefaultHalfPoints = 24;  // 12 pt

// RowProperties: a nested table row's properties: its cells' right edges and its end.
// ListTable, ListOverrideTable: the lists' definitions; LevelText: one level's number text.
enum class Dest { Skip, Text, FontTable, ColorTable, FieldInstruction, RowProperties, ListTable,
                  ListOverrideTable, LevelText };

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    Script script = Script::Normal;
    Caps caps = Caps::None;
    int raise = 0;  // \up and \dn, in half-points; negative lowers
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
    int list = 0;    // \ls: the list override the paragraph is numbered in; 0 for none
    int level = 0;   // \ilvl: its level in the list, 0 .. 8
    int table = 0;   // \intbl, \itap: how deep in tables it stands; 0 outside them
};

// The paragraph's format as the sink takes it: indents and spacing in
// pixels, a hanging indent also a tab stop (rtfwriting.cpp).
QTextBlockFormat BlockFormat(const ParaState& p);

// RTF saves and restores all formatting with every group.
struct Group {
    CharState chr;
    ParaState para;
    Dest dest = Dest::Skip;
    int uc = 1;                   // bytes of fallback text after each \uN
    bool ignorable = false;       // after \*: an unknown destination word skips the group
    bool footnote = false;        // inside a footnote's text
    bool upr = false;             // \upr: of its two groups, only the \ud one is read
    bool uprBranch = false;       // a group directly inside \upr
    bool skipFieldResult = false; // the field showed its SYMBOL character already
    bool listText = false;        // inside \listtext: the number the word processor wrote
    Dest resume = Dest::Skip;     // the destination \ud reads in
};

// Reads the tokens of one document (from its "{\rtf" on) into a sink; the
// outermost group's end, or the end of the data, ends the document. Groups
// nested deeper than RtfMaxDepth are skipped whole.
class Builder {
public:
    explicit Builder(Sink& sink);
    ~Builder();
    void Read(const QByteArray& data);

    // Control words met in the text that change nothing on the screen here,
    // with how often each was met (at most MaxReportedWords of them).
    const std::map<QByteArray, qsizetype>& Unshown() const { return unshown_; }

private:
    Group& Top() { return stack_.back(); }
    void Take(const Token& t);
    void Open();
    void Close();
    void Finish();
    void OnWord(const Token& t);
    void OnSymbol(unsigned char c);
    void OnByte(unsigned char byte);
    void TextWord(const WordAction& a, const Token& t);
    void CharacterWord(const WordAction& a, const Token& t);
    void ParagraphWord(const WordAction& a, const Token& t);
    void NoteUnshown(std::string_view word);
    void StartFootnote();
    void EndFootnote();
    void FieldInstructionEnds();
    void ListTableWord(const WordAction& a, const Token& t);
    void StartListText();
    void EndListText();
    void BeginParagraphText();
    void AppendListNumber();
    bool StartRun();
    void AppendByte(unsigned char byte);
    void AppendChar(char16_t c);
    void AppendText(const QString& text);
    void DecodeBytes();
    void FlushRun();
    void EndParagraph();
    void ParagraphEnded();
    int ParagraphLevel() const;
    bool TablesOpen() const;
    void TableCell(bool nested);
    void TableRow(bool nested);
    std::vector<int>* RowEdges();
    QTextCharFormat CharFormat(const CharState& s) const;

    // Tables: the body's paragraphs pass through the assembler, which
    // gathers those in tables; the right edges of the cells of the row
    // being defined at each level of nesting.
    std::vector<std::vector<int>> rowEdges_;
    std::unique_ptr<TableAssembler> tables_;
    Sink* sink_;  // the body or, inside a footnote, the note being recorded
    Sink* body_;
    std::vector<Group> stack_;
    int excessDepth_ = 0;  // groups open beyond RtfMaxDepth
    bool done_ = false;
    int runs_ = 0;
    TextCleaner cleaner_{false};
    int skip_ = 0;  // fallback bytes still to skip after \uN
    int ansiCp_ = DefaultCodePage;
    CodePages codePages_;
    FontTable fonts_;
    ColorTable colors_;
    std::set<std::tuple<int, int, bool, bool, int, int>> faces_;  // the faces the runs use
    std::map<QByteArray, qsizetype> unshown_;
    // The field instruction being read.
    QByteArray instruction_;
    // Footnotes: the number of the last reference mark, and the notes' text,
    // recorded to follow the body.
    int footnoteNumber_ = 0;
    bool bodyParagraphEmpty_ = true;
    std::unique_ptr<Recorder> notes_;
    ListNumbering lists_;
    // The current paragraph: whether it has text yet, and whether it has its
    // number (from \listtext); saved while a footnote's paragraphs are read.
    bool paraHasText_ = false;
    bool paraNumbered_ = false;
    std::pair<bool, bool> bodyParagraph_;
    // What a \listtext group holds, kept until its end shows whether it
    // holds a number at all or only the blanks and tab after an empty one.
    std::unique_ptr<Recorder> listText_;
    Sink* listTextOuter_ = nullptr;
    // Text not yet in the document, all in the format of runState_.
    CharState runState_;
    QByteArray runBytes_;
    QString runText_;
};

}  // namespace rtf
