// SPDX-License-Identifier: GPL-3.0-or-later
// rtfwriting : what the builder writes to its sink — the runs of text in
// their formats, paragraphs, table cells and rows, footnotes, the SYMBOL
// field's character and the lists' numbers.
#include "rtf/rtfbuilder.h"

#include "rtf/rtftables.h"

#include <algorithm>

namespace rtf {

namespace {

// Every run is a fragment of the document, at some microseconds each, and
// every face (family, size and style) a font Qt has to load, at some hundred
// microseconds; beyond these many the rest of the text keeps the format of
// the last run.
constexpr int MaxRuns = 40000;
constexpr size_t MaxFaces = 64;
constexpr double TwipsPerPixel = 15.0;   // 1440 twips an inch at 96 pixels an inch

}  // namespace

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
