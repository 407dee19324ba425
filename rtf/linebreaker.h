// SPDX-License-Identifier: GPL-3.0-or-later
// linebreaker : one paragraph broken into lines as Qt breaks it, greedily by
// words, and the height of those lines. It knows only widths and font
// extents; which characters are blanks, where the Unicode rules allow a
// break and what each character costs is the layout estimate's business.
#pragma once

#include <QtGlobal>

namespace rtf {

// How far a line's fonts reach above and below its baseline.
struct Extent {
    qreal ascent = 0;
    qreal descent = 0;
    void Add(qreal a, qreal d);
    void Add(const Extent& e) { Add(e.ascent, e.descent); }
    // Rounded up to whole pixels, as Qt rounds a line's height.
    qreal Height() const;
};

class LineBreaker {
public:
    //  full      : the width of every line but the first (the paragraph's, within its margins)
    //  first     : the first line's width, after its indent
    //  ownFont   : the paragraph's own font, which an empty line is as high as
    LineBreaker(qreal full, qreal first, Extent ownFont);

    // Text in another font starts.
    void Font(Extent font);
    // The line may break before the next character.
    void BreakOpportunity();
    // A forced line break (U+2028); the next line starts in font.
    void LineSeparator(Extent font);
    // A blank that takes the pen to end: blanks that overfill the line stay
    // at its end, and the next line starts after them.
    void Blank(qreal end, Extent font);
    // A visible character advance wide in font: a word that overfills the
    // line moves to the next when the line could break before it, else it
    // breaks anywhere.
    void Glyph(qreal advance, Extent font);

    // The pen's place on the current line.
    qreal X() const { return x_; }

    // Ends the paragraph: its last line (or the empty paragraph's one, in
    // ownFont, extended by lastFont when the line is empty); the height of
    // all its lines, and how many there are.
    struct Lines {
        qreal height = 0;
        qsizetype count = 0;
    };
    Lines Finish(Extent lastFont);

private:
    void WordEnds();
    void NewLine(Extent next, bool inWord);

    const qreal full_;
    const Extent ownFont_;
    qreal width_;             // the current line's width
    qreal x_ = 0;             // the pen on the current line
    qreal wordWidth_ = 0;     // the width of the word the pen is in
    bool breakable_ = false;  // the line can break before the current word
    // A line is as high as its highest font reaches up plus its lowest
    // reaches down. Qt takes in the fonts of the whole word that a line ends
    // in, so a line that ends inside a word, or before one that moves on,
    // waits for that word's end to know its height.
    Extent line_;
    Extent word_;
    Extent waiting_;               // the first of the lines waiting for the word's end
    qsizetype moreWaiting_ = 0;    // lines after it, all within the word
    bool anyWaiting_ = false;
    qreal height_ = 0;
    qsizetype lines_ = 0;
};

}  // namespace rtf
