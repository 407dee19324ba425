// SPDX-License-Identifier: GPL-3.0-or-later
// rtflexer : splits RTF into tokens, one walk over the bytes.
#include "rtf/rtflexer.h"

#include <algorithm>
#include <cstdint>

namespace {

// The digit's value, 0 to 15, or -1 for any other character, which is how callers test for a hex
// digit.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

namespace rtf {

Token Lexer::Next()
{
    // CR and LF between tokens are dropped here, so they never reach the builder as text.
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
    // Example: "\fs24 Hi" gives word "fs" and parameter 24, and the one blank after it is consumed
    // as the delimiter, leaving the lexer at 'H'.
    t.param = ReadParam(t.hasParam);
    if (p_ < end_ && *p_ == ' ')
        ++p_;
    // \binN skips N bytes of data, capped at what remains so p_ never passes end_.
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
        // Example: \'e9 gives 14 * 16 + 9 = 233.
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
    // A minus counts as a sign only when a digit follows it.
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

}  // namespace rtf
