// rtfreader : RTF to QTextDocument. Two passes over the data: the first checks
// that it is well-formed RTF (header, balanced groups, bounded depth) and
// counts its lines without building anything; the second builds the document
// and so never has to undo a half-built one. Both passes are one walk over the bytes.
#include "help/rtfreader.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Tables the file defines are capped so that no file can make them grow without bound.
constexpr size_t MaxTableEntries = 4096;
// Every run is a fragment of the document, at some microseconds each; beyond
// this many the rest of the text keeps the format of the last run.
constexpr int MaxRuns = 100000;
// Qt lays out a word longer than the line in time quadratic in its length, so
// longer stretches without a break get an invisible break opportunity.
constexpr int MaxWordLength = 256;
constexpr qsizetype MaxFontNameBytes = 255;
constexpr int MaxCachedCodePages = 16;
constexpr int DefaultCodePage = 1252;  // what \ansi means without \ansicpg
constexpr int DefaultHalfPoints = 24;  // 12 pt
constexpr int MaxHalfPoints = 3276;    // 1638 pt, the largest size word processors offer
constexpr int MaxTwips = 31680;        // 22 inches, wider than any page
constexpr double TwipsPerPixel = 15.0; // 1440 twips an inch at 96 pixels an inch

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// ---------------------------------------------------------------- tokens

struct Token {
    enum Kind { End, Open, Close, Word, Symbol, Byte };
    Kind kind = End;
    std::string_view word;  // Word: its letters
    bool hasParam = false;  // Word: a numeric parameter follows the letters
    int param = 0;          // Word: the parameter, clamped to 32 bits
    unsigned char ch = 0;   // Symbol: the character after the backslash; Byte: a text byte or \'hh
    bool hex = false;       // Byte: written as \'hh
};

// Splits RTF into tokens. Line ends in RTF text carry no meaning and are
// dropped; the data of \binN is skipped whole.
class Lexer {
public:
    explicit Lexer(const QByteArray& data) : p_(data.constData()), end_(p_ + data.size()) {}
    Token Next();

private:
    Token ControlWord();
    Token HexByte();
    int ReadParam(bool& has);

    const char* p_;
    const char* end_;
};

Token Lexer::Next()
{
    while (p_ < end_ && (*p_ == '\r' || *p_ == '\n'))
        ++p_;
    Token t;
    if (p_ == end_)
        return t;
    const char c = *p_++;
    if (c == '{' || c == '}') {
        t.kind = c == '{' ? Token::Open : Token::Close;
    } else if (c != '\\') {
        t.kind = Token::Byte;
        t.ch = static_cast<unsigned char>(c);
    } else if (p_ == end_) {
        return t;  // a backslash as the last byte ends the data
    } else if (IsLetter(*p_)) {
        return ControlWord();
    } else if (*p_ == '\'') {
        ++p_;
        return HexByte();
    } else {
        t.kind = Token::Symbol;
        t.ch = static_cast<unsigned char>(*p_++);
    }
    return t;
}

Token Lexer::ControlWord()
{
    Token t;
    t.kind = Token::Word;
    const char* start = p_;
    while (p_ < end_ && IsLetter(*p_))
        ++p_;
    t.word = std::string_view(start, static_cast<size_t>(p_ - start));
    t.param = ReadParam(t.hasParam);
    if (p_ < end_ && *p_ == ' ')
        ++p_;
    if (t.word == "bin" && t.param > 0)
        p_ += std::min<qsizetype>(t.param, end_ - p_);
    return t;
}

// \'hh; a \' without two hex digits stands for nothing.
Token Lexer::HexByte()
{
    Token t;
    if (end_ - p_ >= 2 && HexValue(p_[0]) >= 0 && HexValue(p_[1]) >= 0) {
        t.kind = Token::Byte;
        t.hex = true;
        t.ch = static_cast<unsigned char>(HexValue(p_[0]) * 16 + HexValue(p_[1]));
        p_ += 2;
    } else {
        t.kind = Token::Symbol;
        t.ch = '\'';
    }
    return t;
}

// RTF parameters are signed 32-bit numbers; longer digit strings saturate.
int Lexer::ReadParam(bool& has)
{
    const bool negative = end_ - p_ >= 2 && *p_ == '-' && IsDigit(p_[1]);
    if (negative)
        ++p_;
    has = p_ < end_ && IsDigit(*p_);
    int64_t value = 0;
    for (; p_ < end_ && IsDigit(*p_); ++p_)
        value = std::min<int64_t>(value * 10 + (*p_ - '0'), int64_t(1) << 32);
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// ---------------------------------------------------------------- first pass

bool HasRtfHeader(const QByteArray& data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return QByteArrayView(data).sliced(i).startsWith("{\\rtf");
}

// After the outermost group only padding may follow: blanks, NULs, Ctrl-Z.
bool IsPadding(const Token& t)
{
    return t.kind == Token::Byte && !t.hex && (t.ch == ' ' || t.ch == '\t' || t.ch == 0 || t.ch == 0x1A);
}

// Words that end a line; counted wherever they stand, which can only overcount.
bool EndsLine(const Token& t)
{
    if (t.kind == Token::Symbol)
        return t.ch == '\r' || t.ch == '\n';
    return t.kind == Token::Word
           && (t.word == "par" || t.word == "line" || t.word == "sect" || t.word == "page" || t.word == "row");
}

struct Survey {
    bool wellFormed = false;
    qsizetype lines = 0;
};

Survey SurveyRtf(const QByteArray& data)
{
    Survey survey;
    if (!HasRtfHeader(data))
        return survey;
    Lexer lexer(data);
    int depth = 0;
    bool closed = false;
    for (Token t = lexer.Next(); t.kind != Token::End; t = lexer.Next()) {
        if (closed) {
            if (!IsPadding(t))
                return survey;
        } else if (t.kind == Token::Open) {
            if (++depth > RtfMaxDepth)
                return survey;
        } else if (t.kind == Token::Close) {
            closed = --depth == 0;
        }
        survey.lines += EndsLine(t);
    }
    survey.wellFormed = closed;
    return survey;
}

// ---------------------------------------------------------------- code pages

int CodePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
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
    default: return documentCodePage;  // ANSI, DEFAULT, SYMBOL and the unknown
    }
}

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

// Decoders by code page, made on first use. Code pages the system does not
// know, and any beyond the first few a file names, are read as Windows-1252.
class CodePages {
public:
    QString Decode(int cp, QByteArrayView bytes)
    {
        QStringDecoder& decoder = Decoder(cp);
        if (!decoder.isValid())
            return QString::fromLatin1(bytes);
        decoder.resetState();
        return decoder.decode(bytes);
    }

private:
    QStringDecoder& Decoder(int cp)
    {
        auto it = cache_.find(cp);
        if (it != cache_.end())
            return it->second;
        if (cache_.size() >= MaxCachedCodePages && cp != DefaultCodePage)
            return Decoder(DefaultCodePage);
        QStringDecoder decoder = cp == 65001 ? QStringDecoder(QStringDecoder::Utf8)
                                             : QStringDecoder(CodePageName(cp).constData());
        if (!decoder.isValid() && cp != DefaultCodePage)
            return Decoder(DefaultCodePage);
        return cache_.emplace(cp, std::move(decoder)).first->second;
    }

    std::map<int, QStringDecoder> cache_;
};

// Characters that would break the document's own structure (block and frame
// marks, object placeholders) or that no text shows (control codes).
bool IsUnwanted(QChar c, bool keepLineEnds)
{
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u != '\t' && !(keepLineEnds && (u == '\n' || u == '\r'));
    return u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == 0xFFFE || u == 0xFFFF
           || (!keepLineEnds && u == QChar::ParagraphSeparator);
}

bool IsBreak(char16_t u)
{
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == QChar::LineSeparator
           || u == QChar::ParagraphSeparator || u == 0x200B;
}

// Inserts a zero-width space into every stretch of MaxWordLength characters
// without a break; sinceBreak carries the stretch from one piece of text to the next.
void BreakLongWords(QString& text, int& sinceBreak)
{
    QString out;
    out.reserve(text.size() + text.size() / MaxWordLength + 1);
    for (const QChar c : std::as_const(text)) {
        if (IsBreak(c.unicode())) {
            sinceBreak = 0;
        } else if (++sinceBreak > MaxWordLength) {
            out.append(QChar(0x200B));
            sinceBreak = 1;
        }
        out.append(c);
    }
    text = std::move(out);
}

QString DecodePlainText(const QByteArray& data)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = CodePages().Decode(1251, data);
    text.removeIf([](QChar c) { return IsUnwanted(c, true); });
    int sinceBreak = 0;
    BreakLongWords(text, sinceBreak);
    return text;
}

// Lines as setPlainText makes them: CR LF is one line end.
qsizetype CountLines(const QString& text)
{
    qsizetype lines = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == '\n' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator
            || (u == '\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++lines;
    }
    return lines;
}

// ---------------------------------------------------------------- second pass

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

enum class Act {
    Par, Line, Char, Skip, FontTable, ColorTable, CodePage, AnsiCpg, Deff, Uc, Unicode,
    Plain, Pard, Bold, Italic, Underline, UnderlineNone, FontSize, Color, Font,
    Align, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, Charset, Red, Green, Blue,
};

struct WordAction {
    Act act;
    int arg = 0;
};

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

int ClampTwips(int twips) { return std::clamp(twips, -MaxTwips, MaxTwips); }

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

void Builder::Open()
{
    stack_.push_back(Top());
    if (stack_.size() == 2)
        Top().dest = Dest::Text;
}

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

void Builder::OnSymbol(unsigned char c)
{
    if (c == '*') {  // an ignorable destination: none is read here
        Top().dest = Dest::Skip;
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
    default: break;
    }
}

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
    if (fonts_.size() < MaxTableEntries || fonts_.count(entryNumber_)) {
        const int cp = CodePageOfCharset(entryCharset_, ansiCp_);
        fonts_[entryNumber_] = FontEntry{codePages_.Decode(cp, entryName_).trimmed(), entryCharset_};
    }
    entryName_.clear();
}

void Builder::ColorTableWord(const WordAction& a, const Token& t)
{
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
    if (colors_.size() < MaxTableEntries)
        colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
}

// Text in another format than the pending text's starts a new run.
void Builder::StartRun()
{
    if (Top().chr == runState_ || runs_ >= MaxRuns)
        return;
    FlushRun();
    runState_ = Top().chr;
    ++runs_;
}

void Builder::AppendByte(unsigned char byte)
{
    StartRun();
    runBytes_.append(static_cast<char>(byte));
}

void Builder::AppendChar(char16_t c)
{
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
    FlushRun();
    cursor_.setBlockFormat(BlockFormat(Top().para));
    cursor_.insertBlock();
    sinceBreak_ = 0;
}

const FontEntry* Builder::FindFont(int number) const
{
    const auto it = fonts_.find(number < 0 ? deff_ : number);
    return it == fonts_.end() ? nullptr : &it->second;
}

int Builder::CodePageOf(const CharState& s) const
{
    const FontEntry* font = FindFont(s.font);
    return CodePageOfCharset(font ? font->charset : 1, ansiCp_);
}

QTextCharFormat Builder::CharFormat(const CharState& s) const
{
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontPointSize(s.halfPoints / 2.0);
    if (const FontEntry* font = FindFont(s.font); font && !font->family.isEmpty())
        f.setFontFamilies(QStringList{font->family});
    if (s.color > 0 && static_cast<size_t>(s.color) < colors_.size() && colors_[s.color].isValid())
        f.setForeground(colors_[s.color]);
    return f;
}

}  // namespace

RtfResult LoadRtfOrText(const QByteArray& data, QTextDocument& doc)
{
    if (data.size() > RtfMaxBytes)
        return RtfResult::TooLarge;
    const Survey survey = SurveyRtf(data);
    const bool rich = survey.wellFormed;
    const QString plain = rich ? QString() : DecodePlainText(data);
    if ((rich ? survey.lines : CountLines(plain)) > RtfMaxLines)
        return RtfResult::TooLarge;
    // Loading is not an edit the user could undo; an undo record would only
    // double the memory the text takes.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    if (rich)
        Builder(doc).Read(data);
    else
        doc.setPlainText(plain);
    doc.setUndoRedoEnabled(undo);
    return rich ? RtfResult::Rich : RtfResult::PlainFallback;
}
