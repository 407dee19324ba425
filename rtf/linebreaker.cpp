// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtf/linebreaker.h"

#include <algorithm>
#include <cmath>

namespace rtf {

void Extent::Add(qreal a, qreal d)
{
    ascent = std::max(ascent, a);
    descent = std::max(descent, d);
}

qreal Extent::Height() const
{
    // Qt's line height is whole pixels, so the sum is rounded up: ascent 11.2 and descent 3.1 give
    // 15.
    return std::ceil(ascent + descent);
}

LineBreaker::LineBreaker(qreal full, qreal first, Extent ownFont) : full_(full), ownFont_(ownFont), width_(first)
{
    // The first line starts with the paragraph's own font, so a line with no text is still that
    // font's height.
    line_.Add(ownFont);
}

void LineBreaker::Font(Extent font)
{
    line_.Add(font);
}

void LineBreaker::BreakOpportunity()
{
    WordEnds();
    // A break point at the very start of a line gives nothing to break before, so it counts only
    // once the pen has moved.
    breakable_ = x_ > 0;
}

void LineBreaker::LineSeparator(Extent font)
{
    WordEnds();
    NewLine(font, false);
}

void LineBreaker::Blank(qreal end, Extent font)
{
    WordEnds();
    breakable_ = true;
    // Blanks past the end start a new line only when the line already holds something; on an empty
    // line the pen just moves to end.
    if (end > width_ && x_ > 0)
        NewLine(font, false);
    else
        x_ = end;
}

void LineBreaker::Glyph(qreal advance, Extent font)
{
    word_.Add(font);
    if (x_ + advance > width_ && x_ > 0) {
        // A moved part wider than a whole line breaks there again.
        const bool moves = breakable_;
        NewLine(font, true);
        // The word moves whole to the new line; a word wider than a line keeps breaking. For a
        // width of 100, a word of 250 and an advance of 10, the pen goes 250, 150, 50, then ends
        // at 60.
        if (moves) {
            line_.Add(word_);
            x_ = wordWidth_;
            while (x_ + advance > width_ && x_ > 0) {
                NewLine(font, true);
                line_.Add(word_);
                x_ = std::max<qreal>(0, x_ - width_);
            }
        } else {
            // Nothing could move, so the word breaks here and its part on the new line starts at
            // zero width.
            wordWidth_ = 0;
        }
    }
    x_ += advance;
    wordWidth_ += advance;
    line_.Add(font);
}

LineBreaker::Lines LineBreaker::Finish(Extent lastFont)
{
    WordEnds();
    if (x_ == 0)
        line_.Add(lastFont);
    NewLine(ownFont_, false);   // the last line, or the empty paragraph's one
    return {height_, lines_};
}

void LineBreaker::WordEnds()
{
    if (anyWaiting_) {
        waiting_.Add(word_);
        line_.Add(word_);
        // The first waiting line counts its own extent plus the word's. Each further line inside
        // the word counts at the current line's height.
        height_ += waiting_.Height() + moreWaiting_ * line_.Height();
        anyWaiting_ = false;
        moreWaiting_ = 0;
    }
    word_ = Extent{};
    wordWidth_ = 0;
}

void LineBreaker::NewLine(Extent next, bool inWord)
{
    ++lines_;
    // A break inside a word can't know its height until the word ends, so the first such line
    // waits and later ones are only counted.
    if (inWord && anyWaiting_) {
        ++moreWaiting_;
    } else if (inWord) {
        waiting_ = line_;
        anyWaiting_ = true;
    } else {
        height_ += line_.Height();
    }
    line_ = Extent{};
    line_.Add(next);
    width_ = full_;
    x_ = 0;
    breakable_ = false;
}

}  // namespace rtf
