// SPDX-License-Identifier: GPL-3.0-or-later
// rtftables : cells into rows, rows into tables on a grid of columns, and
// tables on to the sink, or as lines of text beyond the bounds.
#include "rtf/rtftables.h"

#include <algorithm>

namespace rtf {

namespace {

constexpr double TwipsPerPixel = 15.0;  // 1440 twips an inch at 96 pixels an inch
constexpr int DefaultCellTwips = 1440;  // a cell without its \cellx: an inch wide
constexpr int MinCellTwips = 150;       // the narrowest cell: 10 pixels
// Right edges of cells in different rows this close stand for one column edge.
constexpr int EdgeTolerance = 45;
constexpr int MaxEdgeTwips = 31680;     // 22 inches, wider than any page

// A row as read: its cells' right edges as the row's definition gave them,
// and its cells.
struct RowDraft {
    std::vector<int> edges;
    std::vector<Content> cells;
};

// Each cell's right edge, increasing from the row's left, one for each cell:
// a missing \cellx places its cell an inch after the one before.
std::vector<int> CellEdges(const RowDraft& row)
{
    std::vector<int> edges;
    int previous = 0;
    for (size_t i = 0; i < row.cells.size(); ++i) {
        int edge = i < row.edges.size() ? std::clamp(row.edges[i], 0, MaxEdgeTwips) : previous + DefaultCellTwips;
        edge = std::max(edge, previous + MinCellTwips);
        edges.push_back(edge);
        previous = edge;
    }
    return edges;
}

// The table's columns: every row's cell edges together, those close to one
// another as one; if that makes too many, the edges of the row with the most cells.
std::vector<int> GridEdges(const std::vector<std::vector<int>>& rows)
{
    std::vector<int> all;
    for (const auto& edges : rows)
        all.insert(all.end(), edges.begin(), edges.end());
    std::sort(all.begin(), all.end());
    std::vector<int> grid;
    for (const int edge : all)
        if (grid.empty() || edge - grid.back() > EdgeTolerance)
            grid.push_back(edge);
    if (grid.size() <= size_t(MaxTableColumns))
        return grid;
    return *std::max_element(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

std::shared_ptr<TableData> BuildTable(std::vector<RowDraft>& drafts)
{
    std::vector<std::vector<int>> edges;
    for (const RowDraft& row : drafts)
        edges.push_back(CellEdges(row));
    const std::vector<int> grid = GridEdges(edges);
    auto table = std::make_shared<TableData>();
    for (size_t k = 0; k < grid.size(); ++k)
        table->widths.push_back((grid[k] - (k ? grid[k - 1] : 0)) / TwipsPerPixel);
    const int columns = int(grid.size());
    for (size_t r = 0; r < drafts.size(); ++r) {
        std::vector<TableCell>& row = table->rows.emplace_back();
        const int count = int(drafts[r].cells.size());
        int last = -1;  // the grid column the previous cell ends in
        for (int i = 0; i < count; ++i) {
            // The column whose edge this cell's right edge stands for; each
            // cell covers one column at least, and leaves room for the rest.
            const int edge = edges[r][size_t(i)] - EdgeTolerance;
            int end = int(std::lower_bound(grid.begin(), grid.end(), edge) - grid.begin());
            end = std::min(std::max(end, last + 1), columns - (count - i));
            row.push_back(TableCell{last + 1, end - last, std::move(drafts[r].cells[size_t(i)])});
            last = end;
        }
    }
    return table;
}

}  // namespace

// ---------------------------------------------------------- the assembler

struct TableAssembler::Level {
    std::vector<RowDraft> rows;
    std::vector<Content> cells;  // the row being read
    Content cell;                // the cell being read
};

TableAssembler::TableAssembler(Sink& out, const std::vector<std::vector<int>>& rowEdges)
    : out_(&out), rowEdges_(&rowEdges)
{
}

TableAssembler::~TableAssembler() = default;

void TableAssembler::Text(QStringView text, const QTextCharFormat& format)
{
    paragraph_.emplace_back(text.toString(), format);
}

void TableAssembler::Paragraph(const QTextBlockFormat& format, bool last)
{
    Settle(0);
    for (const auto& [text, charFormat] : paragraph_)
        out_->Text(text, charFormat);
    paragraph_.clear();
    out_->Paragraph(format, last);
}

void TableAssembler::Paragraph(const QTextBlockFormat& format, int level)
{
    if (level <= 0) {
        Paragraph(format, false);
        return;
    }
    Settle(level);
    Content& cell = levels_.back()->cell;
    for (ContentItem& item : TakeParagraph(format))
        cell.push_back(std::move(item));
}

void TableAssembler::Cell(const QTextBlockFormat& format, int level)
{
    Settle(std::max(1, level));
    Level& l = *levels_.back();
    if (l.cells.size() >= size_t(MaxTableColumns)) {
        // A row's cells beyond the table's columns go on in its last cell, after a tab.
        Content& last = l.cells.back();
        const auto* run = last.size() > 1 ? std::get_if<0>(&last[last.size() - 2]) : nullptr;
        last.pop_back();  // the end of its last paragraph
        last.emplace_back(std::pair{QStringLiteral("\t"), run ? run->second : QTextCharFormat()});
        for (ContentItem& item : l.cell)
            last.push_back(std::move(item));
        l.cell.clear();
        for (ContentItem& item : TakeParagraph(format))
            last.push_back(std::move(item));
        return;
    }
    for (ContentItem& item : TakeParagraph(format))
        l.cell.push_back(std::move(item));
    l.cells.push_back(std::move(l.cell));
    l.cell.clear();
    ++cells_;
}

void TableAssembler::Row(int level)
{
    Settle(std::max(1, level));
    Level& l = *levels_.back();
    // Text after the row's last cell, or a row left without its last \cell, is a cell too.
    if (!paragraph_.empty() || !l.cell.empty())
        Cell(QTextBlockFormat(), level);
    if (l.cells.empty())
        return;
    l.rows.push_back(RowDraft{(*rowEdges_)[levels_.size()], std::move(l.cells)});
    l.cells.clear();
}

// Opens tables down to level, or ends those deeper than level.
void TableAssembler::Settle(int level)
{
    level = std::clamp(level, 0, MaxTableDepth);
    while (int(levels_.size()) > level)
        CloseLevel();
    while (int(levels_.size()) < level)
        levels_.push_back(std::make_unique<Level>());
}

// Ends the innermost table, its last row and cell if they were left open,
// and hands it on to the sink or to the cell it is nested in.
void TableAssembler::CloseLevel()
{
    Level& l = *levels_.back();
    if (!l.cell.empty()) {
        l.cells.push_back(std::move(l.cell));
        ++cells_;
    }
    if (!l.cells.empty())
        l.rows.push_back(RowDraft{(*rowEdges_)[levels_.size()], std::move(l.cells)});
    std::shared_ptr<TableData> table = l.rows.empty() ? nullptr : BuildTable(l.rows);
    levels_.pop_back();
    if (!table)
        return;
    Content* outer = levels_.empty() ? nullptr : &levels_.back()->cell;
    if (drawn_ + table->GridCells() > MaxTableCells) {
        if (outer) {
            Recorder recorder;
            TableAsText(*table, recorder);
            for (ContentItem& item : recorder.Take())
                outer->push_back(std::move(item));
        } else {
            TableAsText(*table, *out_);
        }
        return;
    }
    drawn_ += table->GridCells();
    if (outer)
        outer->emplace_back(std::in_place_index<2>, std::move(table));
    else
        out_->Table(*table);
}

Content TableAssembler::TakeParagraph(const QTextBlockFormat& format)
{
    Content content;
    for (auto& run : paragraph_)
        content.emplace_back(std::move(run));
    content.emplace_back(format);
    paragraph_.clear();
    return content;
}

}  // namespace rtf
