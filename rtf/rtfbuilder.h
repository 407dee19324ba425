// SPDX-License-Identifier: GPL-3.0-or-later
// rtfbuilder : the second pass of the RTF reader — reads the document's
// tokens into text with character and paragraph formats (the font and colour
// tables, code pages, fields, footnotes) and hands them to a sink: the
// layout estimate first, then, if that lets it through, the document itself.
#pragma once

#include "rtf/codepages.h"
#include "rtf/rtflexer.h"
#include "rtf/rtflimits.h"
#include "rtf/rtfwords.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringView>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

class QTextDocument;

namespace rtf {

struct TableData;
class TableAssembler;

inline constexpr int DefaultHalfPoints = 24;  // 12 pt

// Where the text goes, run by run and paragraph by paragraph.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Text(QStringView text, const QTextCharFormat& format) = 0;
    // Ends the current paragraph, which gets this format; the last one ends the document.
    virtual void Paragraph(const QTextBlockFormat& format, bool last) = 0;
    // A table, after the paragraph before it; laid out in tabs unless the sink draws it.
    virtual void Table(const TableData& table);
    // True when the sink wants no more: the builder stops early.
    virtual bool Full() const { return false; }
};

// Writes into a document at a cursor.
class DocumentSink : public Sink {
public:
    explicit DocumentSink(QTextDocument& doc) : cursor_(&doc) {}
    void Text(QStringView text, const QTextCharFormat& format) override;
    void Paragraph(const QTextBlockFormat& format, bool last) override;
    void Table(const TableData& table) override;
    QTextCursor& Cursor() { return cursor_; }

private:
    QTextCursor cursor_;
    // The paragraph at the cursor has ended; the next one starts with the
    // next text or paragraph, and a table follows it directly.
    bool pending_ = false;
    bool afterTable_ = false;  // the cursor is in the paragraph Qt keeps after a table
};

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

// One level of a list: how its number is written.
struct ListLevelDef {
    int format = 0;    // \levelnfc: 0 1, 1 I, 2 i, 3 A, 4 a, 22 01, 23 a bullet, 255 none
    int start = 1;     // \levelstartat
    int follow = 0;    // \levelfollow: 0 a tab, 1 a blank, 2 nothing after the number
    QString text;      // \leveltext: its length, then characters; codes 0 .. 8 stand for the levels' numbers
};

struct ListDef {
    int id = 0;
    std::vector<ListLevelDef> levels;
};

struct FontEntry {
    QString family;
    int charset = 1;  // DEFAULT_CHARSET: the document's code page
    bool symbol = false;  // the Symbol font: its characters are mapped to Unicode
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
    class Notes;
    class Recorder;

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
    void FontTableWord(const WordAction& a, const Token& t);
    void ColorTableWord(const WordAction& a, const Token& t);
    void NoteUnshown(std::string_view word);
    void CommitFont();
    void CommitColor();
    void StartFootnote();
    void EndFootnote();
    void FieldInstructionEnds();
    void ListTableWord(const WordAction& a, const Token& t);
    ListLevelDef* CurrentLevel();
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
    int CodePageOf(const CharState& s) const;
    const FontEntry* FindFont(int number) const;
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
    int deff_ = 0;
    CodePages codePages_;
    std::unordered_map<int, FontEntry> fonts_;
    std::vector<QColor> colors_;
    std::set<std::tuple<int, int, bool, bool, int, int>> faces_;  // the faces the runs use
    std::map<QByteArray, qsizetype> unshown_;
    // The font table entry being read.
    int entryNumber_ = 0;
    int entryCharset_ = 1;
    QByteArray entryName_;
    // The colour table entry being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    // The field instruction being read.
    QByteArray instruction_;
    // Footnotes: the number of the last reference mark, and the notes' text,
    // recorded to follow the body.
    int footnoteNumber_ = 0;
    bool bodyParagraphEmpty_ = true;
    std::unique_ptr<Notes> notes_;
    // Lists: their definitions, which list each \ls number stands for, and
    // each list's current numbers by level (0: not yet started).
    std::vector<ListDef> lists_;
    std::unordered_map<int, int> overrides_;
    int overrideListId_ = 0;
    std::unordered_map<int, std::array<int, 9>> counters_;
    // The current paragraph: whether it has text yet, and whether it has its
    // number (from \listtext); saved while a footnote's paragraphs are read.
    bool paraHasText_ = false;
    bool paraNumbered_ = false;
    std::pair<bool, bool> bodyParagraph_;
    std::unique_ptr<Recorder> listText_;
    Sink* listTextOuter_ = nullptr;
    // Text not yet in the document, all in the format of runState_.
    CharState runState_;
    QByteArray runBytes_;
    QString runText_;
};

}  // namespace rtf
