// SPDX-License-Identifier: GPL-3.0-or-later
// layoutestimate : what laying a document out would cost Qt, estimated from
// its text and formats before Qt sees them. Qt lays a document out in one
// call that cannot be interrupted, in time that grows with its characters,
// lines, paragraphs and fonts, and beyond 2^23 pixels of height it pages
// the layout without end; so the help is refused unless the estimate stays
// within bounds.
#pragma once

#include "rtf/rtflimits.h"
#include "rtf/rtfsink.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTextFormat>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rtf {

// Relative costs of what Qt lays out, in units of one plain Latin or
// Cyrillic character (0.4 to 0.8 µs in the viewer on the development
// machine), as measured on documents made of little else.
struct LayoutCosts {
    static constexpr qsizetype Character = 1;       // Latin, Greek, Cyrillic, punctuation, mathematical signs
    static constexpr qsizetype Tab = 3;
    static constexpr qsizetype OtherCharacter = 8;  // other scripts, looked up in fallback fonts
    static constexpr qsizetype Mark = 4;            // a combining mark, placed on its base
    static constexpr qsizetype ScriptChange = 12;   // text of another script is shaped apart
    static constexpr qsizetype Run = 50;            // a stretch of text in one format: a fragment of its own
    static constexpr qsizetype Line = 4;
    static constexpr qsizetype Paragraph = 70;
    static constexpr qsizetype Face = 2000;         // a font family, size and style Qt loads
    static constexpr qsizetype Glyph = 10;          // a character's first use in a face: its glyph looked up
    // Qt lays a table's cells out more than once, to find its columns'
    // widths and again at them: their text costs that many times its own.
    static constexpr qsizetype TableText = 3;
    static constexpr qsizetype Cell = 300;           // a cell: a frame of its own
    // A table nested in a cell is laid out again each time its cell is:
    // each level of nesting multiplies all the nested table's work — its
    // text, its cells, the tables in it — by about 2.2 (measured from 1 to 7
    // levels deep); counted as 2.5, in percent.
    static constexpr qsizetype NestedTablePercent = 250;
};

// Lays the text out as Qt would, greedily by words at the estimate's width, with
// the advances of the characters' fonts, and adds up heights and costs.
class LayoutEstimate : public Sink {
public:
    // The document's default font, margin and tab stops, at this text width.
    LayoutEstimate(const QFont& defaultFont, qreal textWidth, qreal documentMargin, qreal tabStop);
    ~LayoutEstimate() override;

    void Text(QStringView text, const QTextCharFormat& format) override;
    void Paragraph(const QTextBlockFormat& format, bool last) override;
    // A table as Qt draws it: each row as high as its tallest cell.
    void Table(const TableData& table) override;
    bool Full() const override { return limit_ != RtfLimit::None; }

    // Plain text in the default format, its paragraphs ended as setPlainText ends them.
    void PlainText(QStringView text);

    RtfLimit Limit() const { return limit_; }
    const RtfLayout& Figures() const { return figures_; }

private:
    struct Face;
    struct Segment {
        Face* face;
        QString text;
    };

    Face& FaceOf(const QTextCharFormat& format);
    void LayParagraph(const QTextBlockFormat& format);
    void LayCell(const TableCell& cell, qreal width, qreal& height);
    void Check();

    QFont defaultFont_;
    qreal textWidth_;
    qreal width_;  // the width paragraphs are laid out in: the text's, or a cell's
    qsizetype nestedWork_ = 0;  // the work of the tables nested in the table being laid out, as counted at their level
    qsizetype onceWork_ = 0;    // fonts loaded and glyphs looked up: work a second layout does not repeat
    qreal margin_;
    qreal tabStop_;
    std::unordered_map<QString, std::unique_ptr<Face>> faces_;
    Face* lastFace_ = nullptr;   // the format of the last text
    Face* blockFace_ = nullptr;  // the paragraph's own format: the last text's before it
    std::vector<Segment> paragraph_;
    qsizetype paragraphLength_ = 0;
    RtfLayout figures_;
    RtfLimit limit_ = RtfLimit::None;
};

}  // namespace rtf
