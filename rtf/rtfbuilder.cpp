// SPDX-License-Identifier: GPL-3.0-or-later
// rtfbuilder : the reading of the document token by token, the runs of text
// and the formats they are handed to the sink in.
#include "rtf/rtfbuilder.h"

#include "rtf/rtftables.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <string_view>

namespace rtf {

namespace {

// Every run is a fragment of the document, at some microseconds each, and
// every face (family, size and style) a font Qt has to load, at some hundred
// microseconds; beyond these many the rest of the text keeps the format of
// the last run.
constexpr int MaxRuns = 40000;
constexpr size_t MaxFaces = 64;
constexpr qsizetype MaxInstructionBytes = 255;
constexpr size_t MaxReportedWords = 200;
constexpr int MaxHalfPoints = 3276;    // 1638 pt, the largest size word processors offer
constexpr int MaxTwips = 31680;        // 22 inches, wider than any page
constexpr double TwipsPerPixel = 15.0; // 1440 twips an inch at 96 pixels an inch
constexpr int DefaultRaise = 6;        // \up and \dn without a number: 3 pt

// A flag word: the bare word or any non-zero parameter turns it on, 0 turns it off.
bool FlagValue(const Token& t) { return !t.hasParam || t.param != 0; }

int ClampTwips(int twips) { return std::clamp(twips, -MaxTwips, MaxTwips); }

QTextBlockFormat BlockFormat(const ParaState& p)
{
    const int left = std::max(0, p.left);
    QTextBlockFormat f;
    f.setAlignment(p.align);
    f.setLeftMargin(left / TwipsPerPixel);
    f.setRightMargin(std::max(0, p.right) / TwipsPerPixel);
    // A hanging first line may reach back to the page's edge, not beyond.
    const int first = std::max(p.first, -left);
    f.setTextIndent(first / TwipsPerPixel);
    // As in word processors, a hanging indent is also a tab stop: the tab
    // after a list's number goes to where the following lines begin. Qt
    // measures tab stops from where the line begins, the first line's indent.
    if (first < 0)
        f.setTabPositions({QTextOption::Tab(-first / TwipsPerPixel, QTextOption::LeftTab)});
    f.setTopMargin(p.before / TwipsPerPixel);
    f.setBottomMargin(p.after / TwipsPerPixel);
    return f;
}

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

// ------------------------------------------------- footnotes and fields

// A note's text goes to the notes, which follow the body; the body's text
// before it is written first.
void Builder::StartFootnote()
{
    FlushRun();
    if (!notes_)
        notes_ = std::make_unique<Recorder>();
    sink_ = notes_.get();
    cleaner_.Reset();
    Top().footnote = true;
    bodyParagraph_ = {paraHasText_, paraNumbered_};
    paraHasText_ = paraNumbered_ = false;
}

void Builder::EndFootnote()
{
    if (sink_ == body_)
        return;
    FlushRun();
    Recorder& notes = *notes_;
    if (!notes.EndsParagraph())
        notes.Paragraph(BlockFormat(Top().para), false);
    sink_ = body_;
    cleaner_.Reset();
    std::tie(paraHasText_, paraNumbered_) = bodyParagraph_;
}

// The SYMBOL field's character goes into the text in the field's format,
// and its result, the same character again, is skipped.
void Builder::FieldInstructionEnds()
{
    const char16_t c = SymbolFieldCharacter(instruction_, ansiCp_, codePages_);
    instruction_.clear();
    if (!c || Top().dest != Dest::Text)
        return;
    Top().skipFieldResult = true;
    // The character is Unicode now: in a symbol font's run it takes the default font.
    const CharState saved = Top().chr;
    if (const FontEntry* font = fonts_.Find(saved.font); font && (font->symbol || font->charset == SymbolCharset))
        Top().chr.font = -1;
    AppendChar(c);
    Top().chr = saved;
}

// ------------------------------------------------------------------ lists

// The list table defines each list's levels; the override table gives each
// \ls number its list.
void Builder::ListTableWord(const WordAction& a, const Token& t)
{
    Group& g = Top();
    if (g.dest == Dest::ListOverrideTable) {
        lists_.OverrideWord(a.act, t.param);
    } else if (a.act == Act::LevelText && lists_.CurrentLevel()) {
        g.dest = Dest::LevelText;
        lists_.CurrentLevel()->text.clear();
    } else if (a.act == Act::Unicode && lists_.CurrentLevel()) {
        if (g.dest == Dest::LevelText)
            lists_.AddLevelText(QChar(FromSymbolPrivateUse(static_cast<char16_t>(t.param & 0xFFFF))));
        skip_ = g.uc;
    } else {
        lists_.ListWord(a.act, t.param);
    }
}

// What \listtext holds goes to the paragraph only if it is a number or a
// bullet: LibreOffice writes a bare tab for headings without one.
void Builder::StartListText()
{
    FlushRun();
    if (!listText_)
        listText_ = std::make_unique<Recorder>();
    listText_->Take();
    listTextOuter_ = sink_;
    sink_ = listText_.get();
    Top().listText = true;
}

void Builder::EndListText()
{
    FlushRun();
    sink_ = listTextOuter_;
    if (listText_->Visible()) {
        Replay(listText_->Recorded(), *sink_);
        paraHasText_ = paraNumbered_ = !listText_->EndsParagraph();
        if (sink_ == body_)
            bodyParagraphEmpty_ = !paraHasText_;
    }
    cleaner_.Reset();
}

// The first text of a paragraph in a list that came without its number
// (AbiWord keeps the numbers in the list table only) is preceded by it.
void Builder::BeginParagraphText()
{
    if (paraHasText_ || sink_ == listText_.get())
        return;
    paraHasText_ = true;
    if (!paraNumbered_ && Top().para.list > 0)
        AppendListNumber();
}

void Builder::AppendListNumber()
{
    if (const QString number = lists_.Next(Top().para.list, Top().para.level); !number.trimmed().isEmpty())
        AppendText(number);
}

// ------------------------------------------------------------------- runs

// Text in another format than the pending text's starts a new run; false
// when the text is hidden and goes nowhere.
bool Builder::StartRun()
{
    const CharState& s = Top().chr;
    if (s.hidden)
        return false;
    if (s == runState_ || runs_ >= MaxRuns)
        return true;
    const auto face = std::tuple{s.font, s.halfPoints, s.bold, s.italic, int(s.script), int(s.caps)};
    if (!faces_.count(face)) {
        if (faces_.size() >= MaxFaces)
            return true;
        faces_.insert(face);
    }
    FlushRun();
    runState_ = s;
    ++runs_;
    return true;
}

void Builder::AppendByte(unsigned char byte)
{
    if (!Top().chr.hidden)
        BeginParagraphText();
    if (StartRun())
        runBytes_.append(static_cast<char>(byte));
}

void Builder::AppendChar(char16_t c)
{
    if (!Top().chr.hidden)
        BeginParagraphText();
    if (!StartRun())
        return;
    DecodeBytes();
    if (const FontEntry* font = fonts_.Find(runState_.font); font && font->symbol)
        c = FromSymbolPrivateUse(c);
    runText_.append(QChar(c));
}

void Builder::AppendText(const QString& text)
{
    if (!Top().chr.hidden)
        BeginParagraphText();
    if (!StartRun())
        return;
    DecodeBytes();
    runText_ += text;
}

void Builder::DecodeBytes()
{
    if (runBytes_.isEmpty())
        return;
    runText_ += codePages_.Decode(fonts_.CodePageOf(runState_.font, ansiCp_), runBytes_);
    runBytes_.clear();
}

void Builder::FlushRun()
{
    DecodeBytes();
    cleaner_.Clean(runText_);
    if (!runText_.isEmpty()) {
        sink_->Text(runText_, CharFormat(runState_));
        if (sink_ == body_)
            bodyParagraphEmpty_ = false;
    }
    runText_.clear();
}

// Paragraph formatting belongs to the paragraph that \par ends.
void Builder::EndParagraph()
{
    FlushRun();
    if (sink_ == body_)
        tables_->Paragraph(BlockFormat(Top().para), ParagraphLevel());
    else
        sink_->Paragraph(BlockFormat(Top().para), false);
    ParagraphEnded();
}

// A new paragraph begins, without text or number yet.
void Builder::ParagraphEnded()
{
    if (sink_ == body_)
        bodyParagraphEmpty_ = true;
    paraHasText_ = paraNumbered_ = false;
    cleaner_.Reset();
}

// ----------------------------------------------------------------- tables

// How deep in tables the paragraph stands, as far as tables are drawn.
int Builder::ParagraphLevel() const
{
    return TablesOpen() ? std::min(stack_.back().para.table, MaxTableDepth) : 0;
}

// Tables are drawn in the body, within the bounds on cells; in a footnote, in
// a list's number or past the bounds, a cell ends in a tab and a row in a paragraph.
bool Builder::TablesOpen() const
{
    return sink_ == body_ && tables_->Open();
}

// \cell ends a cell of the outermost table, \nestcell one of a table nested
// in it, at the paragraph's own depth.
void Builder::TableCell(bool nested)
{
    const int level = nested ? std::max(2, Top().para.table) : 1;
    if (!TablesOpen() || level > MaxTableDepth) {
        AppendChar(u'\t');
        return;
    }
    FlushRun();
    tables_->Cell(BlockFormat(Top().para), level);
    ParagraphEnded();
}

void Builder::TableRow(bool nested)
{
    const int level = nested ? std::max(2, Top().para.table) : 1;
    if (!TablesOpen() || level > MaxTableDepth) {
        EndParagraph();
        return;
    }
    FlushRun();
    tables_->Row(level);
    ParagraphEnded();
}

// The row definition that \trowd and \cellx write: a nested table's in its
// \nesttableprops, the outermost table's elsewhere; none beyond the deepest level.
std::vector<int>* Builder::RowEdges()
{
    const int level = Top().dest == Dest::RowProperties ? std::max(2, Top().para.table) : 1;
    return level <= MaxTableDepth ? &rowEdges_[size_t(level)] : nullptr;
}

QTextCharFormat Builder::CharFormat(const CharState& s) const
{
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontPointSize(s.halfPoints / 2.0);
    // The Symbol font's characters are read as Unicode, which the text's own fonts show.
    if (const FontEntry* font = fonts_.Find(s.font); font && !font->family.isEmpty() && !font->symbol)
        f.setFontFamilies(QStringList{font->family});
    if (const QColor color = colors_.At(s.color); s.color > 0 && color.isValid())
        f.setForeground(color);
    if (s.script != Script::Normal)
        f.setVerticalAlignment(s.script == Script::Sub ? QTextCharFormat::AlignSubScript
                                                       : QTextCharFormat::AlignSuperScript);
    if (s.raise != 0)  // a percentage of the font's size, within one line's height either way
        f.setBaselineOffset(std::clamp(100.0 * s.raise / s.halfPoints, -100.0, 100.0));
    if (s.caps != Caps::None)
        f.setFontCapitalization(s.caps == Caps::All ? QFont::AllUppercase : QFont::SmallCaps);
    return f;
}

}  // namespace rtf
