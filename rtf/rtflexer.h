// SPDX-License-Identifier: GPL-3.0-or-later
// rtflexer : the tokens of RTF — group marks, control words and symbols, text bytes.
#pragma once

#include <QByteArray>

#include <string_view>

namespace rtf {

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
// dropped; the data of \binN is skipped whole. Words point into data, which
// must outlive the tokens.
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

}  // namespace rtf
