// SPDX-License-Identifier: GPL-3.0-or-later
// f1texts : what the walk types into the f1 entry — frequencies the run
// accepts, texts it must refuse (not a number, or outside 300 .. 3400 Hz
// after rounding), and garbage whose fate the walk leaves to the program.
#pragma once

#include <QString>

#include <random>

enum class F1Kind {
    Accepted,     // runs
    NotANumber,   // refused as an incorrect value
    OutOfRange,   // refused as outside the voice channel
    Unknown,      // garbage: either, but only with the program's own texts
};

struct F1Text {
    QString text;
    F1Kind kind;
};

// One text to type, in the notation of the given decimal separator.
F1Text PickF1Text(std::mt19937_64& rng, QChar decimalPoint);

// The text after that many zeros, and what it then is.
F1Text WithLeadingZeros(const F1Text& typed, int zeros);

const char* F1KindName(F1Kind kind);
