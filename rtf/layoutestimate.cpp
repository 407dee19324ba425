// SPDX-License-Identifier: GPL-3.0-or-later
// layoutestimate : greedy line breaking over the characters' advances, and
// the costs and heights it adds up.
#include "rtf/layoutestimate.h"

#include "rtf/linebreaker.h"

#include <QTextBlockFormat>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace rtf {

namespace {

// Characters whose advances are looked up exactly: the scripts and signs a
// help file is written in. Others are taken as wide as the font is high,
// which few glyphs exceed.
constexpr char16_t MeasuredEnd = 0x2400;
constexpr int PageSize = 256;

bool IsCommonCharacter(char16_t c)
{
    return c < 0x0530 || (c >= 0x1E00 && c < MeasuredEnd);
}

// Marks placed over or around their base, taking no room of their own
// (spacing combining marks are as wide as letters).
bool IsNonSpacingMark(QChar c)
{
    const QChar::Category k = c.category();
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_Enclosing;
}

// Blanks: a word ends at them, whatever the line-breaking rules say, and a
// line they overfill ends there. A no-break space is none.
bool IsSpace(QChar c)
{
    return c.unicode() == 0x200B || (c.isSpace() && c.decompositionTag() != QChar::NoBreak);
}

}  // namespace

// A font as the layout uses it: how far it reaches above the baseline with
// its leading (Qt counts the leading into a line above the text) and below
// it, moved up and down by shift, and its advances, measured on first use.
struct LayoutEstimate::Face {
    Face(const QFont& font, double shift) : metrics(font)
    {
        extent.ascent = metrics.ascent() + std::max(0.0, metrics.leading()) + shift * metrics.height();
        extent.descent = metrics.descent() + shift * metrics.height();
        wide = metrics.height();
    }

    // The advance of c; looking it up the first time adds to work, and to
    // once, the work no second layout repeats.
    qreal Advance(char16_t c, qsizetype& work, qsizetype& once)
    {
        if (!IsCommonCharacter(c))
            return wide;
        auto& page = pages[c / PageSize];
        if (!page) {
            page = std::make_unique<std::array<float, PageSize>>();
            page->fill(-1);
        }
        float& advance = (*page)[c % PageSize];
        if (advance < 0) {
            advance = static_cast<float>(metrics.horizontalAdvance(QChar(c)));
            work += LayoutCosts::Glyph;
            once += LayoutCosts::Glyph;
        }
        return advance;
    }

    QFontMetricsF metrics;
    Extent extent;
    qreal wide = 0;
    std::array<std::unique_ptr<std::array<float, PageSize>>, MeasuredEnd / PageSize> pages;
};

LayoutEstimate::LayoutEstimate(const QFont& defaultFont, qreal textWidth, qreal documentMargin, qreal tabStop)
    : defaultFont_(defaultFont), textWidth_(textWidth), width_(std::max<qreal>(0, textWidth - 2 * documentMargin)),
      margin_(documentMargin), tabStop_(std::max<qreal>(1, tabStop))
{
    lastFace_ = blockFace_ = &FaceOf(QTextCharFormat());
    figures_.height = 2 * margin_;
}

LayoutEstimate::~LayoutEstimate() = default;

LayoutEstimate::Face& LayoutEstimate::FaceOf(const QTextCharFormat& format)
{
    QFont font = format.font().resolve(defaultFont_);
    if (format.fontCapitalization() == QFont::AllUppercase || format.fontCapitalization() == QFont::SmallCaps)
        font.setCapitalization(QFont::AllUppercase);
    // Raised, lowered and sub- or superscript text reaches further up or down
    // by a part of its height: taken both ways, which can only overestimate.
    double shift = 0;
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript
        || format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        shift = 0.5;
    shift += std::min(1.0, std::abs(format.baselineOffset()) / 100);
    const QString key = font.key() + QLatin1Char('/') + QString::number(shift);
    auto& face = faces_[key];
    if (!face) {
        face = std::make_unique<Face>(font, shift);
        figures_.work += LayoutCosts::Face;
        onceWork_ += LayoutCosts::Face;
    }
    return *face;
}

void LayoutEstimate::Text(QStringView text, const QTextCharFormat& format)
{
    if (Full() || text.isEmpty())
        return;
    paragraphLength_ += text.size();
    if (paragraphLength_ > RtfMaxParagraph) {
        figures_.longestParagraph = paragraphLength_;
        limit_ = RtfLimit::Paragraph;
        return;
    }
    Face& face = FaceOf(format);
    lastFace_ = &face;
    if (!paragraph_.empty() && paragraph_.back().face == &face)
        paragraph_.back().text += text;
    else
        paragraph_.push_back(Segment{&face, text.toString()});
    figures_.work += LayoutCosts::Run;
}

void LayoutEstimate::Paragraph(const QTextBlockFormat& format, bool)
{
    if (Full())
        return;
    LayParagraph(format);
    blockFace_ = lastFace_;
    paragraph_.clear();
    paragraphLength_ = 0;
    Check();
}

void LayoutEstimate::PlainText(QStringView text)
{
    const QTextCharFormat plain;
    const QTextBlockFormat block;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size() && !Full(); ++i) {
        const char16_t c = i < text.size() ? text[i].unicode() : u'\n';
        if (c != '\n' && c != '\r' && c != QChar::ParagraphSeparator)
            continue;
        Text(text.sliced(start, i - start), plain);
        Paragraph(block, i == text.size());
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
}

void LayoutEstimate::LayParagraph(const QTextBlockFormat& format)
{
    const qreal full = std::max<qreal>(0, width_ - format.leftMargin() - format.rightMargin());
    // An empty paragraph, and an empty last line, are as high as a line in
    // the paragraph's own format: that of the text before it.
    const Face& first = paragraph_.empty() ? *blockFace_ : *paragraph_.front().face;
    LineBreaker lines(full, std::clamp<qreal>(full - format.textIndent(), 0, full + format.leftMargin()),
                      first.extent);
    // Where Qt may break a line: after blanks, and where the Unicode
    // line-breaking rules it follows allow it.
    QString all;
    all.reserve(paragraphLength_);
    for (const Segment& segment : paragraph_)
        all += segment.text;
    std::vector<bool> breakBefore(static_cast<size_t>(all.size()) + 1);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, all);
    for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary())
        breakBefore[static_cast<size_t>(at)] = true;
    QChar::Script script = QChar::Script_Common;
    qsizetype at = 0;
    for (const Segment& segment : paragraph_) {
        Face& face = *segment.face;
        lines.Font(face.extent);
        const QString& text = segment.text;
        bool base = false;  // a mark here has a base in its own run, which it takes no room beside
        for (qsizetype i = 0; i < text.size(); ++i, ++at) {
            if (at % 4096 == 0 && figures_.work > RtfMaxWork)
                return;  // Check() refuses the document
            const QChar qc = text[i];
            const char16_t c = qc.unicode();
            qsizetype cost = LayoutCosts::Character;
            if (breakBefore[static_cast<size_t>(at)])
                lines.BreakOpportunity();
            if (c == QChar::LineSeparator) {
                lines.LineSeparator(face.extent);
                base = false;
                continue;
            }
            if (IsSpace(qc)) {
                base = false;
                const qreal x = lines.X();
                lines.Blank(c == '\t' ? (std::floor(x / tabStop_ + 1e-9) + 1) * tabStop_
                                       : x + (c == 0x200B ? 0 : face.Advance(c, figures_.work, onceWork_)),
                            face.extent);
                figures_.work += c == '\t' ? LayoutCosts::Tab : cost;
                continue;
            }
            qreal advance = 0;
            if (qc.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
                ++at;
                advance = face.wide;
                cost = LayoutCosts::OtherCharacter;
                base = true;
            } else if (IsNonSpacingMark(qc)) {
                // Without a base, a mark is shown on a dotted circle of its own.
                advance = base ? 0 : face.wide;
                cost = LayoutCosts::Mark;
            } else {
                base = true;
                advance = face.Advance(c, figures_.work, onceWork_);
                if (!IsCommonCharacter(c))
                    cost = LayoutCosts::OtherCharacter;
                const QChar::Script s = qc.script();
                if (s > QChar::Script_Common) {
                    if (script != QChar::Script_Common && s != script)
                        cost += LayoutCosts::ScriptChange;
                    script = s;
                }
            }
            figures_.work += cost;
            lines.Glyph(advance, face.extent);
        }
    }
    const LineBreaker::Lines laid = lines.Finish(blockFace_->extent);
    figures_.height += format.topMargin() + format.bottomMargin() + laid.height;
    figures_.lines += laid.count;
    figures_.work += laid.count * LayoutCosts::Line + LayoutCosts::Paragraph;
    figures_.paragraphs += 1;
    figures_.characters += paragraphLength_ + 1;
    figures_.longestParagraph = std::max(figures_.longestParagraph, paragraphLength_);
}

void LayoutEstimate::Table(const TableData& table)
{
    if (Full())
        return;
    const qreal outerWidth = width_;
    const qsizetype outerWork = figures_.work;
    const qsizetype outerOnce = onceWork_;
    const qsizetype outerNested = nestedWork_;
    nestedWork_ = 0;
    // With collapsed borders each cell has one border line above and to its
    // left, and the table one more below and to its right.
    const qreal frame = 2 * TableCellPadding + TableBorder;
    qreal height = TableBorder;
    for (const std::vector<TableCell>& row : table.rows) {
        qreal rowHeight = 0;
        int filled = 0;
        for (const TableCell& cell : row) {
            qreal width = 0;
            for (int c = cell.column; c < cell.column + cell.span && c < int(table.widths.size()); ++c)
                width += std::floor(table.widths[size_t(c)]);  // Qt lays columns out in whole pixels
            LayCell(cell, std::max<qreal>(0, width - frame), rowHeight);
            filled += cell.span;
            if (Full())
                break;
        }
        // Columns the row has no cell for are empty cells, one line high.
        if (filled < int(table.widths.size())) {
            const Face& plain = FaceOf(QTextCharFormat());
            rowHeight = std::max<qreal>(rowHeight, plain.extent.Height());
        }
        height += rowHeight + frame;
        if (Full())
            break;
    }
    width_ = outerWidth;
    // The cells' own text was counted once as it was laid out; Qt lays it
    // out more often than that. The tables nested in the cells, counted in
    // full at their own level, cost that much again for each level above:
    // Qt lays them out anew each time it lays out the cell they are in.
    // Fonts loaded and glyphs looked up for the first time are not repeated.
    const qsizetype once = onceWork_ - outerOnce;
    const qsizetype own = figures_.work - outerWork - nestedWork_ - once;
    figures_.work += own * (LayoutCosts::TableText - 1) + table.GridCells() * LayoutCosts::Cell
                     + nestedWork_ * (LayoutCosts::NestedTablePercent - 100) / 100;
    nestedWork_ = outerNested + (figures_.work - outerWork - once);
    figures_.height += height;
    Check();
}

// Lays a cell's content out at its width, and raises rowHeight to its height.
void LayoutEstimate::LayCell(const TableCell& cell, qreal width, qreal& rowHeight)
{
    const qreal before = figures_.height;
    width_ = width;
    // An empty paragraph in a cell is as high as a line of the cell's own
    // text or of the document's default font, whichever is higher.
    Face& plain = FaceOf(QTextCharFormat());
    if (plain.extent.ascent + plain.extent.descent > blockFace_->extent.ascent + blockFace_->extent.descent)
        blockFace_ = &plain;
    Replay(cell.content, *this);
    rowHeight = std::max(rowHeight, figures_.height - before);
    figures_.height = before;
}

void LayoutEstimate::Check()
{
    if (figures_.height > RtfMaxHeight)
        limit_ = RtfLimit::Height;
    else if (figures_.work > RtfMaxWork)
        limit_ = RtfLimit::Work;
}

}  // namespace rtf
