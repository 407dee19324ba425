// SPDX-License-Identifier: GPL-3.0-or-later
#include "f1texts.h"

#include <QByteArray>
#include <QStringList>

namespace {

// A value in 0 .. n - 1, taken as the generator's output modulo n; n must be positive, as zero
// would divide by zero.
int Below(std::mt19937_64& rng, int n)
{
    return int(rng() % std::uint64_t(n));
}

// '#' stands for the decimal separator; the other separator is '~'.
struct Sample {
    const char* text;
    F1Kind kind;
};

// Each text with the kind the run is expected to give; neighbours such as 3449 accepted against
// 3450 out of range, or 300#0001 against 299#9, sit on either side of the limits.
const Sample Samples[] = {
    {"300", F1Kind::Accepted},      {"440#5", F1Kind::Accepted},    {"3400", F1Kind::Accepted},
    {"2249", F1Kind::Accepted},     {"2250", F1Kind::Accepted},     {"1000", F1Kind::Accepted},
    {"3449", F1Kind::Accepted},     {" 500 ", F1Kind::Accepted},    {"+800", F1Kind::Accepted},
    {"2#5e3", F1Kind::Accepted},    {"3E3", F1Kind::Accepted},      {"300#0001", F1Kind::Accepted},
    {"2199#99", F1Kind::Accepted},  {"320", F1Kind::Accepted},      {"2300", F1Kind::Accepted},
    {"abc", F1Kind::NotANumber},    {"   ", F1Kind::NotANumber},    {"0x1F4", F1Kind::NotANumber},
    {"440~5", F1Kind::NotANumber},  {"inf", F1Kind::NotANumber},    {"nan", F1Kind::NotANumber},
    {"12 34", F1Kind::NotANumber},  {"1e", F1Kind::NotANumber},     {"#5", F1Kind::NotANumber},
    {"300Гц", F1Kind::NotANumber},  {"--500", F1Kind::NotANumber},  {"５００", F1Kind::NotANumber},
    {"3450", F1Kind::OutOfRange},   {"1e999", F1Kind::OutOfRange},  {"299#9", F1Kind::OutOfRange},
    {"-500", F1Kind::OutOfRange},   {"0", F1Kind::OutOfRange},      {"1e-999", F1Kind::OutOfRange},
    {"99999999999999999999", F1Kind::OutOfRange},                   {"3500", F1Kind::OutOfRange},
};

QString Notation(const char* sample, QChar decimalPoint)
{
    // Any separator other than ',' gets ',' as the other one. Example with ',': "440#5" becomes
    // "440,5", while "440~5" becomes "440.5", which the table marks as not a number.
    const QChar other = decimalPoint == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    QString text = QString::fromUtf8(sample);
    text.replace(QLatin1Char('#'), decimalPoint);
    text.replace(QLatin1Char('~'), other);
    return text;
}

// Random bytes read as UTF-8; what a keyboard cannot type (control
// characters, among them Enter and Tab) becomes a letter.
QString Garbage(std::mt19937_64& rng)
{
    // One to 24 bytes, each 0 .. 255, so invalid UTF-8 sequences are common; fromUtf8 turns them
    // into replacement characters.
    QByteArray bytes(1 + Below(rng, 24), '\0');
    for (char& b : bytes)
        b = char(Below(rng, 256));
    QString text = QString::fromUtf8(bytes);
    // Only these three categories are replaced; every other character, replacement characters
    // included, stays as decoded.
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char('x');
    }
    return text;
}

F1Text LongText(std::mt19937_64& rng, QChar decimalPoint)
{
    // Between 200 and 1999 repeated characters.
    const int length = 200 + Below(rng, 1800);
    switch (Below(rng, 3)) {
    case 0:   // leading zeros in front of a frequency in range
        return {QString(length, QLatin1Char('0')) + Notation("440#5", decimalPoint),
                F1Kind::Accepted};
    case 1:   // a huge number
        // A 9 in front of length more nines: at least 201 digits.
        return {QStringLiteral("9") + QString(length, QLatin1Char('9')), F1Kind::OutOfRange};
    default:
        return {QString(length, QChar(0x0416)), F1Kind::NotANumber};   // Ж
    }
}

}  // namespace

F1Text PickF1Text(std::mt19937_64& rng, QChar decimalPoint)
{
    // roll is 0 .. 99: 0 .. 7 gives garbage (8 in 100), 8 .. 10 a long text (3 in 100), and the
    // other 89 a table sample, each sample equally likely.
    const int roll = Below(rng, 100);
    if (roll < 8)
        return {Garbage(rng), F1Kind::Unknown};
    if (roll < 11)
        return LongText(rng, decimalPoint);
    const Sample& s = Samples[Below(rng, int(std::size(Samples)))];
    return {Notation(s.text, decimalPoint), s.kind};
}

F1Text WithLeadingZeros(const F1Text& typed, int zeros)
{
    // Zeros keep what a text means only in front of a digit ("0…0 500 " is no number).
    const bool digitFirst = !typed.text.isEmpty() && typed.text.front() >= QLatin1Char('0')
                            && typed.text.front() <= QLatin1Char('9');
    // Example: "+800" after three zeros is "000+800", which becomes Unknown; an empty text also
    // becomes Unknown, as it has no first character.
    return {QString(zeros, QLatin1Char('0')) + typed.text, digitFirst ? typed.kind : F1Kind::Unknown};
}

const char* F1KindName(F1Kind kind)
{
    switch (kind) {
    case F1Kind::Accepted: return "accepted";
    case F1Kind::NotANumber: return "not a number";
    case F1Kind::OutOfRange: return "out of range";
    case F1Kind::Unknown: return "garbage";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}
