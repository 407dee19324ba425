// SPDX-License-Identifier: GPL-3.0-or-later
// rtfbuilder : the reading of the document token by token: groups and
// destinations, and each control word's effect on the state. What the
// builder writes (runs, paragraphs, tables, footnotes, fields, list numbers)
// is in rtfwriting.cpp.
#include "rtf/rtfbuilder.h"

#include "rtf/rtftables.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <string_view>

namespace rtf {

namespace {

constexpr qsizetype MaxInstructionBytes = 255;
constexpr size_t MaxReportedWords = 200;
constexpr int MaxHalfPoints = 3276;    // 1638 pt, the largest size word processors offer
constexpr int MaxTwips = 31680;        // 22 inches, wider than any page
constexpr int DefaultRaise = 6;        // \up and \dn without a number: 3 pt

// A flag word: the bare word or any non-zero parameter turns it on, 0 turns it off.
bool FlagValue(const Token& t) { return !t.hasParam || t.param != 0; }

int ClampTwips(int twips) { return std::clamp(twips, -MaxTwips, MaxTwips); }

}  // namespace

// ----------------------------------------------------------------- reading

Builder::Builder(Sink& sink)
    : rowEdges_(MaxTableDepth + 1), tables_(std::make_unique<TableAssembler>(sink, rowEdges_)),
      sink_(tables_.get()), body_(tables_.get())
{
    stack_.reserve(RtfMaxDepth + 1);
}

Builder::~Builder() = default;

void Builder::Read(const QByteArray& data)
{
    stack_.push_back(Group{});  // outside the outermost group nothing is text
    Lexer lexer(data);
    for (Token t = lexer.Next(); t.kind != Token::End && !done_; t = lexer.Next()) {
        Take(t);
        if (body_->Full())
            return;
    }
    // Groups still open at the end of the data close there.
    if (!done_)
        Finish();
}

void Builder::Take(const Token& t)
{
    if (excessDepth_ > 0) {  // inside a group nested too deep: only its end counts
        excessDepth_ += t.kind == Token::Open ? 1 : t.kind == Token::Close ? -1 : 0;
        return;
    }
    if (t.kind == Token::Open || t.kind == Token::Close) {
        skip_ = 0;  // the fallback of \uN never reaches past its group
        t.kind == Token::Open ? Open() : Close();
        return;
    }
    if (Top().ignorable && t.kind != Token::Word) {
        Top().ignorable = false;
        Top().dest = Dest::Skip;
    }
    if (skip_ > 0) {
        --skip_;
    } else if (t.kind == Token::Word) {
        OnWord(t);
    } else if (t.kind == Token::Symbol) {
        OnSymbol(t.ch);
    } else {
        OnByte(t.ch);
    }
}

void Builder::Open()
{
    if (stack_.size() > RtfMaxDepth) {
        excessDepth_ = 1;
        return;
    }
    stack_.push_back(Top());
    Group& g = Top();
    g.ignorable = false;
    g.uprBranch = false;
    if (stack_.size() == 2) {
        g.dest = Dest::Text;
    } else if (g.upr) {
        // Of \upr's two groups only the one that \ud opens is read.
        g.upr = false;
        g.uprBranch = true;
        g.resume = g.dest;
        g.dest = Dest::Skip;
    }
}

void Builder::Close()
{
    if (stack_.size() == 2) {  // the outermost group: the document ends here
        Finish();
        return;
    }
    if (stack_.size() < 2)
        return;
    const Group closing = Top();
    const Dest outer = stack_[stack_.size() - 2].dest;
    const bool outerFootnote = stack_[stack_.size() - 2].footnote;
    if (closing.footnote && !outerFootnote)
        EndFootnote();
    if (closing.listText && !stack_[stack_.size() - 2].listText)
        EndListText();
    stack_.pop_back();
    if (closing.dest == Dest::FieldInstruction && outer != Dest::FieldInstruction)
        FieldInstructionEnds();
}

void Builder::Finish()
{
    EndFootnote();  // a note left open at the end of the data
    FlushRun();
    QTextBlockFormat last = BlockFormat(Top().para);
    if (!bodyParagraphEmpty_ && ParagraphLevel() > 0) {
        // The data ends in a table's cell: the document, in the paragraph after the table.
        tables_->Paragraph(last, ParagraphLevel());
        last = QTextBlockFormat();
        bodyParagraphEmpty_ = true;
    }
    if (!notes_ || notes_->Empty()) {
        sink_->Paragraph(last, true);
    } else {
        // The notes follow the body after an empty paragraph.
        const bool empty = bodyParagraphEmpty_;
        sink_->Paragraph(last, false);
        if (!empty)
            sink_->Paragraph(QTextBlockFormat(), false);
        Replay(notes_->Recorded(), *sink_, true);
    }
    done_ = true;
}

void Builder::OnWord(const Token& t)
{
    const WordAction* a = FindWord(t.word);
    Group& g = Top();
    if (g.ignorable) {
        // \* marks a destination this reader may not know: read only those it does.
        g.ignorable = false;
        if (!a || (a->act != Act::FieldInstruction && a->act != Act::FieldResult && a->act != Act::Ud
                   && a->act != Act::Footnote && a->act != Act::NestedRowProperties
                   && a->act != Act::ListTable && a->act != Act::ListOverrideTable)) {
            g.dest = Dest::Skip;
            return;
        }
    }
    if (a && a->act == Act::Ud && g.uprBranch) {
        g.dest = g.resume;
        return;
    }
    if (g.dest == Dest::Skip)
        return;
    if (g.dest == Dest::RowProperties) {
        if (a && (a->act == Act::NestedRow || a->act == Act::RowDefaults || a->act == Act::CellEdge))
            TextWord(*a, t);
        return;
    }
    if (!a) {
        if (g.dest == Dest::Text)
            NoteUnshown(t.word);
        return;
    }
    if (a->act == Act::Skip || a->act == Act::Unshown) {
        if (a->act == Act::Unshown && g.dest == Dest::Text)
            NoteUnshown(t.word);
        g.dest = Dest::Skip;
    } else if (g.dest == Dest::ListTable || g.dest == Dest::ListOverrideTable || g.dest == Dest::LevelText) {
        ListTableWord(*a, t);
    } else if (g.dest == Dest::FontTable) {
        fonts_.Word(a->act, t.param);
    } else if (g.dest == Dest::ColorTable) {
        colors_.Word(a->act, t.param);
    } else if (g.dest == Dest::FieldInstruction) {
        return;
    } else if (a->act == Act::FontTable || a->act == Act::ColorTable) {
        g.dest = a->act == Act::FontTable ? Dest::FontTable : Dest::ColorTable;
    } else if (a->act == Act::ListTable || a->act == Act::ListOverrideTable) {
        g.dest = a->act == Act::ListTable ? Dest::ListTable : Dest::ListOverrideTable;
    } else if (a->act == Act::ListText) {
        if (!g.listText)
            StartListText();
    } else if (a->act == Act::FieldInstruction) {
        g.dest = Dest::FieldInstruction;
        instruction_.clear();
    } else if (a->act == Act::NestedRowProperties) {
        g.dest = Dest::RowProperties;
    } else if (a->act == Act::FieldResult) {
        if (g.skipFieldResult)
            g.dest = Dest::Skip;
    } else if (a->act == Act::Footnote) {
        if (!g.footnote)
            StartFootnote();
    } else {
        TextWord(*a, t);
    }
}

void Builder::NoteUnshown(std::string_view word)
{
    const QByteArray key(word.data(), static_cast<qsizetype>(word.size()));
    if (auto it = unshown_.find(key); it != unshown_.end())
        ++it->second;
    else if (unshown_.size() < MaxReportedWords)
        unshown_.emplace(key, 1);
}

void Builder::OnSymbol(unsigned char c)
{
    if (c == '*') {  // an ignorable destination follows
        Top().ignorable = true;
        return;
    }
    if (Top().dest == Dest::FieldInstruction && (c == '\\' || c == '{' || c == '}')) {
        OnByte(c);
        return;
    }
    if (Top().dest != Dest::Text)
        return;
    switch (c) {
    case '\\': case '{': case '}': AppendByte(c); break;
    case '~': AppendChar(0x00A0); break;  // no-break space
    case '-': AppendChar(0x00AD); break;  // soft hyphen
    case '_': AppendChar(0x2011); break;  // no-break hyphen
    case '\r': case '\n': EndParagraph(); break;
    default: break;
    }
}

void Builder::OnByte(unsigned char byte)
{
    switch (Top().dest) {
    case Dest::Text:
        AppendByte(byte);
        break;
    case Dest::FontTable:
        fonts_.Byte(byte, ansiCp_, codePages_);
        break;
    case Dest::ColorTable:
        colors_.Byte(byte);
        break;
    case Dest::FieldInstruction:
        if (instruction_.size() < MaxInstructionBytes)
            instruction_.append(static_cast<char>(byte));
        break;
    case Dest::LevelText:
        if (byte != ';')
            lists_.AddLevelText(byte < 0x20 ? QString(QChar(byte)) : codePages_.Decode(ansiCp_, QByteArray(1, char(byte))));
        break;
    case Dest::Skip: case Dest::RowProperties: case Dest::ListTable: case Dest::ListOverrideTable:
        break;
    }
}

void Builder::TextWord(const WordAction& a, const Token& t)
{
    switch (a.act) {
    case Act::Par: EndParagraph(); break;
    case Act::Cell: TableCell(a.arg > 1); break;
    case Act::Row: case Act::NestedRow: TableRow(a.act == Act::NestedRow); break;
    case Act::RowDefaults: if (std::vector<int>* edges = RowEdges()) edges->clear(); break;
    case Act::CellEdge:
        if (std::vector<int>* edges = RowEdges(); edges && edges->size() < size_t(MaxTableColumns))
            edges->push_back(ClampTwips(t.param));
        break;
    case Act::Line: AppendChar(QChar::LineSeparator); break;
    case Act::Char: AppendChar(static_cast<char16_t>(a.arg)); break;
    case Act::CodePage: ansiCp_ = a.arg; break;
    case Act::AnsiCpg: if (t.param > 0) ansiCp_ = t.param; break;
    case Act::Deff: fonts_.SetDefault(t.param); break;
    case Act::Uc: Top().uc = std::clamp(t.param, 0, 255); break;
    case Act::Unicode:
        // A signed 16-bit number: negative values stand for the upper half.
        AppendChar(static_cast<char16_t>(t.param & 0xFFFF));
        skip_ = Top().uc;
        break;
    case Act::Upr: Top().upr = true; break;
    case Act::FootnoteMark:
        // In the body a mark numbers the next note; in a note it repeats its number.
        if (!Top().footnote)
            ++footnoteNumber_;
        AppendText(QString::number(std::max(1, footnoteNumber_)));
        break;
    default:
        CharacterWord(a, t);
        ParagraphWord(a, t);
        break;
    }
}

void Builder::CharacterWord(const WordAction& a, const Token& t)
{
    CharState& s = Top().chr;
    switch (a.act) {
    case Act::Plain: s = CharState{}; break;
    case Act::Bold: s.bold = FlagValue(t); break;
    case Act::Italic: s.italic = FlagValue(t); break;
    case Act::Underline: s.underline = FlagValue(t); break;
    case Act::UnderlineNone: s.underline = false; break;
    case Act::Hidden: s.hidden = FlagValue(t); break;
    case Act::Capitals: s.caps = FlagValue(t) ? Caps(a.arg) : Caps::None; break;
    case Act::Script: s.script = Script(a.arg); s.raise = 0; break;
    case Act::Raise:
        s.raise = a.arg * (t.hasParam ? std::clamp(t.param, 0, MaxHalfPoints) : DefaultRaise);
        s.script = Script::Normal;
        break;
    case Act::FontSize:
        s.halfPoints = t.param > 0 ? std::min(t.param, MaxHalfPoints) : DefaultHalfPoints;
        break;
    case Act::Color: s.color = t.param; break;
    case Act::Font: s.font = t.param; break;
    default: break;
    }
}

void Builder::ParagraphWord(const WordAction& a, const Token& t)
{
    ParaState& p = Top().para;
    switch (a.act) {
    case Act::Pard: p = ParaState{}; break;
    case Act::Align: p.align = Qt::Alignment(a.arg); break;
    case Act::LeftIndent: p.left = ClampTwips(t.param); break;
    case Act::RightIndent: p.right = ClampTwips(t.param); break;
    case Act::FirstIndent: p.first = ClampTwips(t.param); break;
    case Act::SpaceBefore: p.before = std::max(0, ClampTwips(t.param)); break;
    case Act::SpaceAfter: p.after = std::max(0, ClampTwips(t.param)); break;
    case Act::ListOverride: p.list = std::max(0, t.param); break;
    case Act::ListLevel: p.level = std::clamp(t.param, 0, 8); break;
    case Act::InTable: p.table = std::max(p.table, 1); break;
    case Act::TableLevel: p.table = std::clamp(t.param, 0, MaxTableDepth + 1); break;
    default: break;
    }
}

}  // namespace rtf
