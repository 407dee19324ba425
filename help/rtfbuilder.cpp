// SPDX-License-Identifier: GPL-3.0-or-later
// rtfbuilder : the control words the builder knows, and the building of the
// document token by token.
#include "help/rtfbuilder.h"

#include <QTextBlockFormat>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

namespace rtf {

// What a control word does once it is found; the Builder's handlers switch on it, and each handler
// ignores the acts that are not its own.
enum class Act {
    Par, Line, Char, Skip, FontTable, ColorTable, CodePage, AnsiCpg, Deff, Uc, Unicode,
    Plain, Pard, Bold, Italic, Underline, UnderlineNone, FontSize, Color, Font,
    Align, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, Charset, Red, Green, Blue,
};

// The action for one control word: arg holds a fixed value set in the table (a character code, an
// alignment or a code page), while words that take a parameter read it from the token instead.
struct WordAction {
    Act act;
    int arg = 0;
};

namespace {

// Tables the file defines are capped so that no file can make them grow without bound.
constexpr size_t MaxTableEntries = 4096;
// Every run is a fragment of the document, at some microseconds each; beyond
// this many the rest of the text keeps the format of the last run.
constexpr int MaxRuns = 100000;
// Bytes of a font name past this many are dropped as they arrive in OnByte, so one entry cannot
// grow without bound.
constexpr qsizetype MaxFontNameBytes = 255;
constexpr int MaxHalfPoints = 3276;    // 1638 pt, the largest size word processors offer
constexpr int MaxTwips = 31680;        // 22 inches, wider than any page
constexpr double TwipsPerPixel = 15.0; // 1440 twips an inch at 96 pixels an inch

// Looks the word up in a table built once on first use; an unknown word gives nullptr, which
// OnWord ignores. The returned pointer points into that static table, so it stays valid.
const WordAction* FindWord(std::string_view word)
{
    static const std::unordered_map<std::string_view, WordAction> words = {
        {"par", {Act::Par}}, {"sect", {Act::Par}}, {"page", {Act::Par}}, {"row", {Act::Par}},
        {"line", {Act::Line}}, {"tab", {Act::Char, '\t'}}, {"cell", {Act::Char, '\t'}},
        {"emdash", {Act::Char, 0x2014}}, {"endash", {Act::Char, 0x2013}},
        {"emspace", {Act::Char, 0x2003}}, {"enspace", {Act::Char, 0x2002}},
        {"bullet", {Act::Char, 0x2022}}, {"lquote", {Act::Char, 0x2018}},
        {"rquote", {Act::Char, 0x2019}}, {"ldblquote", {Act::Char, 0x201C}},
        {"rdblquote", {Act::Char, 0x201D}},
        {"fonttbl", {Act::FontTable}}, {"colortbl", {Act::ColorTable}},
        {"ansi", {Act::CodePage, DefaultCodePage}}, {"mac", {Act::CodePage, 10000}},
        {"pc", {Act::CodePage, 437}}, {"pca", {Act::CodePage, 850}},
        {"ansicpg", {Act::AnsiCpg}}, {"deff", {Act::Deff}}, {"uc", {Act::Uc}}, {"u", {Act::Unicode}},
        {"plain", {Act::Plain}}, {"pard", {Act::Pard}},
        {"b", {Act::Bold}}, {"i", {Act::Italic}}, {"ul", {Act::Underline}},
        {"uld", {Act::Underline}}, {"uldb", {Act::Underline}}, {"ulw", {Act::Underline}},
        {"ulth", {Act::Underline}}, {"uldash", {Act::Underline}}, {"ulnone", {Act::UnderlineNone}},
        {"fs", {Act::FontSize}}, {"cf", {Act::Color}}, {"f", {Act::Font}},
        {"ql", {Act::Align, Qt::AlignLeft}}, {"qc", {Act::Align, Qt::AlignHCenter}},
        {"qr", {Act::Align, Qt::AlignRight}}, {"qj", {Act::Align, Qt::AlignJustify}},
        {"li", {Act::LeftIndent}}, {"ri", {Act::RightIndent}}, {"fi", {Act::FirstIndent}},
        {"sb", {Act::SpaceBefore}}, {"sa", {Act::SpaceAfter}},
        {"fcharset", {Act::Charset}}, {"red", {Act::Red}}, {"green", {Act::Green}}, {"blue", {Act::Blue}},
        // Destinations whose content is not part of the visible text.
        {"stylesheet", {Act::Skip}}, {"info", {Act::Skip}}, {"pict", {Act::Skip}},
        {"header", {Act::Skip}}, {"headerl", {Act::Skip}}, {"headerr", {Act::Skip}},
        {"headerf", {Act::Skip}}, {"footer", {Act::Skip}}, {"footerl", {Act::Skip}},
        {"footerr", {Act::Skip}}, {"footerf", {Act::Skip}}, {"footnote", {Act::Skip}},
        {"fldinst", {Act::Skip}}, {"nonshppict", {Act::Skip}}, {"objdata", {Act::Skip}},
        {"listtable", {Act::Skip}}, {"listoverridetable", {Act::Skip}}, {"revtbl", {Act::Skip}},
        {"filetbl", {Act::Skip}}, {"falt", {Act::Skip}}, {"xe", {Act::Skip}}, {"tc", {Act::Skip}},
        {"template", {Act::Skip}}, {"annotation", {Act::Skip}}, {"themedata", {Act::Skip}},
        {"colorschememapping", {Act::Skip}}, {"datastore", {Act::Skip}},
        {"latentstyles", {Act::Skip}}, {"bkmkstart", {Act::Skip}}, {"bkmkend", {Act::Skip}},
    };
    const auto it = words.find(word);
    return it == words.end() ? nullptr : &it->second;
}

// A flag word: the bare word or any non-zero parameter turns it on, 0 turns it off.
bool FlagValue(const Token& t) { return !t.hasParam || t.param != 0; }

// Keeps indents and spacing within ±22 inches before they become pixels; for example, \li100000
// becomes 31680 twips, that is 2112 pixels.
int ClampTwips(int twips) { return std::clamp(twips, -MaxTwips, MaxTwips); }

// Turns twips into pixels. Negative left and right indents become 0. For example, \li720\fi-1440
// gives a left margin of 48 px and a first-line indent of max(-1440, -720) / 15 = -48 px.
QTextBlockFormat BlockFormat(const ParaState& p)
{
    const int left = std::max(0, p.left);
    QTextBlockFormat f;
    f.setAlignment(p.align);
    f.setLeftMargin(left / TwipsPerPixel);
    f.setRightMargin(std::max(0, p.right) / TwipsPerPixel);
    // A hanging first line may reach back to the page's edge, not beyond.
    f.setTextIndent(std::max(p.first, -left) / TwipsPerPixel);
    f.setTopMargin(p.before / TwipsPerPixel);
    f.setBottomMargin(p.after / TwipsPerPixel);
    return f;
}

}  // namespace

// The base group has Dest::Skip, so bytes before the first brace are dropped. The loop also stops
// once the outermost group closes (done_), so nothing after it is read. All insertions form a
// single edit block on the cursor.
void Builder::Read(const QByteArray& data)
{
    stack_.push_back(Group{});  // outside the outermost group nothing is text
    cursor_.beginEditBlock();
    Lexer lexer(data);
    for (Token t = lexer.Next(); t.kind != Token::End && !done_; t = lexer.Next())
        Take(t);
    cursor_.endEditBlock();
}

void Builder::Take(const Token& t)
{
    if (t.kind == Token::Open || t.kind == Token::Close) {
        skip_ = 0;  // the fallback of \uN never reaches past its group
        t.kind == Token::Open ? Open() : Close();
    } else if (skip_ > 0) {
        --skip_;
    } else if (t.kind == Token::Word) {
        OnWord(t);
    } else if (t.kind == Token::Symbol) {
        OnSymbol(t.ch);
    } else {
        OnByte(t.ch);
    }
}

// The new group starts as a copy of the current one, so it inherits the formatting and
// destination; these are restored when it is popped. The first group opened is the document body,
// and only there does text start to be kept.
void Builder::Open()
{
    stack_.push_back(Top());
    if (stack_.size() == 2)
        Top().dest = Dest::Text;
}

// When the outermost group ends no \par follows, so the pending run is flushed and the last
// paragraph gets its format here. The base group is never popped.
void Builder::Close()
{
    if (stack_.size() == 2) {  // the outermost group: the document ends here
        FlushRun();
        cursor_.setBlockFormat(BlockFormat(Top().para));
        done_ = true;
    }
    if (stack_.size() > 1)
        stack_.pop_back();
}

// Inside a skipped destination every word is ignored. A skip word marks only the current group,
// which lasts until its closing brace. \fonttbl and \colortbl switch the destination only when the
// group is not already in a table.
void Builder::OnWord(const Token& t)
{
    const WordAction* a = FindWord(t.word);
    if (!a || Top().dest == Dest::Skip)
        return;
    if (a->act == Act::Skip) {
        Top().dest = Dest::Skip;
    } else if (Top().dest == Dest::FontTable) {
        FontTableWord(*a, t);
    } else if (Top().dest == Dest::ColorTable) {
        ColorTableWord(*a, t);
    } else if (a->act == Act::FontTable || a->act == Act::ColorTable) {
        Top().dest = a->act == Act::FontTable ? Dest::FontTable : Dest::ColorTable;
    } else {
        TextWord(*a, t);
    }
}

// Every symbol except '*' is ignored outside the text destination.
void Builder::OnSymbol(unsigned char c)
{
    if (c == '*') {  // an ignorable destination: none is read here
        Top().dest = Dest::Skip;
        return;
    }
    if (Top().dest != Dest::Text)
        return;
    switch (c) {
    // An escaped backslash or brace is a literal byte, decoded with the rest of the run's bytes.
    case '\\': case '{': case '}': AppendByte(c); break;
    case '~': AppendChar(0x00A0); break;  // no-break space
    case '-': AppendChar(0x00AD); break;  // soft hyphen
    case '_': AppendChar(0x2011); break;  // no-break hyphen
    // An escaped line end counts as \par.
    case '\r': case '\n': EndParagraph(); break;
    default: break;
    }
}

// In the font table, bytes up to ';' are the entry's name. In the colour table only ';' matters,
// because the components arrive as words.
void Builder::OnByte(unsigned char byte)
{
    switch (Top().dest) {
    case Dest::Text:
        AppendByte(byte);
        break;
    case Dest::FontTable:
        if (byte == ';')
            CommitFont();
        else if (entryName_.size() < MaxFontNameBytes)
            entryName_.append(static_cast<char>(byte));
        break;
    case Dest::ColorTable:
        if (byte == ';')
            CommitColor();
        break;
    case Dest::Skip:
        break;
    }
}

// Handles words that insert text or change document-wide state; every other act falls through to
// the character and paragraph handlers.
void Builder::TextWord(const WordAction& a, const Token& t)
{
    switch (a.act) {
    case Act::Par: EndParagraph(); break;
    case Act::Line: AppendChar(QChar::LineSeparator); break;
    case Act::Char: AppendChar(static_cast<char16_t>(a.arg)); break;
    case Act::CodePage: ansiCp_ = a.arg; break;
    case Act::AnsiCpg: if (t.param > 0) ansiCp_ = t.param; break;
    case Act::Deff: deff_ = t.param; break;
    case Act::Uc: Top().uc = std::clamp(t.param, 0, 255); break;
    case Act::Unicode:
        // A signed 16-bit number: negative values stand for the upper half.
        AppendChar(static_cast<char16_t>(t.param & 0xFFFF));
        skip_ = Top().uc;
        break;
    // Each of the two handlers acts only on its own acts, so both can be called for every word.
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
    case Act::FontSize:
        // \fs0, a negative value or a missing parameter gives 24 half-points. For example,
        // \fs100000 becomes 3276, which is 1638 pt.
        s.halfPoints = t.param > 0 ? std::min(t.param, MaxHalfPoints) : DefaultHalfPoints;
        break;
    // The index is not checked here; CharFormat applies a colour only for an index inside the
    // table.
    case Act::Color: s.color = t.param; break;
    case Act::Font: s.font = t.param; break;
    default: break;
    }
}

void Builder::ParagraphWord(const WordAction& a, const Token& t)
{
    ParaState& p = Top().para;
    switch (a.act) {
    // \pard resets only the paragraph format; character formatting is kept.
    case Act::Pard: p = ParaState{}; break;
    case Act::Align: p.align = Qt::Alignment(a.arg); break;
    case Act::LeftIndent: p.left = ClampTwips(t.param); break;
    case Act::RightIndent: p.right = ClampTwips(t.param); break;
    case Act::FirstIndent: p.first = ClampTwips(t.param); break;
    case Act::SpaceBefore: p.before = std::max(0, ClampTwips(t.param)); break;
    case Act::SpaceAfter: p.after = std::max(0, ClampTwips(t.param)); break;
    default: break;
    }
}

// Each \fN starts a new entry, whose charset stays 1 (the document's code page) until a \fcharset
// word sets it.
void Builder::FontTableWord(const WordAction& a, const Token& t)
{
    if (a.act == Act::Font) {
        entryNumber_ = t.param;
        entryCharset_ = 1;
        entryName_.clear();
    } else if (a.act == Act::Charset) {
        entryCharset_ = t.param;
    }
}

void Builder::CommitFont()
{
    // Once the table is full, entries that are already there can still be rewritten, but new
    // numbers are dropped. The name is decoded in the code page of the entry's own charset.
    if (fonts_.size() < MaxTableEntries || fonts_.count(entryNumber_)) {
        const int cp = CodePageOfCharset(entryCharset_, ansiCp_);
        fonts_[entryNumber_] = FontEntry{codePages_.Decode(cp, entryName_).trimmed(), entryCharset_};
    }
    entryName_.clear();
}

void Builder::ColorTableWord(const WordAction& a, const Token& t)
{
    // Components are clamped to 0..255. Any of them marks the entry as having an explicit colour.
    const int value = std::clamp(t.param, 0, 255);
    switch (a.act) {
    case Act::Red: red_ = value; break;
    case Act::Green: green_ = value; break;
    case Act::Blue: blue_ = value; break;
    default: return;
    }
    colorSet_ = true;
}

// An entry without components is the automatic colour.
void Builder::CommitColor()
{
    // Entries past the cap are dropped, so indices that would have pointed to them fall outside
    // the table and get no colour.
    if (colors_.size() < MaxTableEntries)
        colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
}

// Text in another format than the pending text's starts a new run.
void Builder::StartRun()
{
    // Text in the same format as the pending text joins it. After MaxRuns runs the format stops
    // changing, and the rest of the text takes on the last run's format.
    if (Top().chr == runState_ || runs_ >= MaxRuns)
        return;
    FlushRun();
    runState_ = Top().chr;
    ++runs_;
}

void Builder::AppendByte(unsigned char byte)
{
    // Raw bytes are gathered so that a multibyte code page can decode its sequences together.
    StartRun();
    runBytes_.append(static_cast<char>(byte));
}

void Builder::AppendChar(char16_t c)
{
    // Pending bytes are decoded first so that they stay ahead of this character in the text.
    StartRun();
    DecodeBytes();
    runText_.append(QChar(c));
}

void Builder::DecodeBytes()
{
    if (runBytes_.isEmpty())
        return;
    runText_ += codePages_.Decode(CodePageOf(runState_), runBytes_);
    runBytes_.clear();
}

void Builder::FlushRun()
{
    // Unwanted characters are removed before long words are broken. sinceBreak_ carries over from
    // run to run within a paragraph, and an empty run inserts nothing.
    DecodeBytes();
    runText_.removeIf([](QChar c) { return IsUnwanted(c, false); });
    BreakLongWords(runText_, sinceBreak_);
    if (!runText_.isEmpty())
        cursor_.insertText(runText_, CharFormat(runState_));
    runText_.clear();
}

// Paragraph formatting belongs to the paragraph that \par ends.
void Builder::EndParagraph()
{
    // The block that is ending takes the current paragraph format before the new block is
    // inserted. The new paragraph starts with no characters since a break.
    FlushRun();
    cursor_.setBlockFormat(BlockFormat(Top().para));
    cursor_.insertBlock();
    sinceBreak_ = 0;
}

const FontEntry* Builder::FindFont(int number) const
{
    // A negative number, the default of CharState, stands for the font that \deff named.
    const auto it = fonts_.find(number < 0 ? deff_ : number);
    return it == fonts_.end() ? nullptr : &it->second;
}

int Builder::CodePageOf(const CharState& s) const
{
    const FontEntry* font = FindFont(s.font);
    // Text in a font that is not in the table is decoded as charset 1, which is the document's
    // code page.
    return CodePageOfCharset(font ? font->charset : 1, ansiCp_);
}

QTextCharFormat Builder::CharFormat(const CharState& s) const
{
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    // Half-points are halved into points: 24 gives 12 pt.
    f.setFontPointSize(s.halfPoints / 2.0);
    if (const FontEntry* font = FindFont(s.font); font && !font->family.isEmpty())
        f.setFontFamilies(QStringList{font->family});
    // Index 0, an index outside the table and an automatic (invalid) entry all leave the
    // document's default colour.
    if (s.color > 0 && static_cast<size_t>(s.color) < colors_.size() && colors_[s.color].isValid())
        f.setForeground(colors_[s.color]);
    return f;
}

}  // namespace rtf
