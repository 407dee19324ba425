// SPDX-License-Identifier: GPL-3.0-or-later
// rtftables : RTF tables (\trowd … \cellx … \cell … \row, nested ones with
// \itap, \nestcell and \nestrow) gathered row by row into whole tables on a
// grid of columns, which a sink draws as a QTextTable or, where a table is
// beyond the bounds below, lays out in tabs as a line of text per row.
#pragma once

#include "rtf/rtfsink.h"

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <memory>
#include <utility>
#include <vector>

namespace rtf {

// Deepest nesting of tables drawn as tables: cells nested deeper end in a
// tab, their rows in a paragraph, inside the deepest table.
inline constexpr int MaxTableDepth = 8;
// Most columns of one table; a row's cells beyond these end in a tab.
inline constexpr int MaxTableColumns = 64;
// Most cells drawn as tables in one document, counted on the tables' grids:
// Qt lays each cell out as a frame of its own, and these many take half the
// layout work a document may have. Tables beyond are laid out in tabs.
inline constexpr int MaxTableCells = 2000;

// Sits between the builder and its sink: paragraphs outside tables pass on
// whole; paragraphs in tables are gathered into cells, cells into rows, rows
// into tables, and a table goes on to the sink when a paragraph outside it
// (or the end of the document, or of the table it is nested in) ends it.
class TableAssembler : public Sink {
public:
    // rowEdges: the right edges of the cells of the row defined last at each
    // level of nesting, in twips, which the builder keeps as it reads.
    TableAssembler(Sink& out, const std::vector<std::vector<int>>& rowEdges);
    ~TableAssembler() override;

    // A paragraph at level 0, outside every table.
    void Text(QStringView text, const QTextCharFormat& format) override;
    void Paragraph(const QTextBlockFormat& format, bool last) override;
    bool Full() const override { return out_->Full(); }

    // The paragraph ends at this nesting level (0: outside tables).
    void Paragraph(const QTextBlockFormat& format, int level);
    // The paragraph ends, and with it the cell, at this level (1 or more).
    void Cell(const QTextBlockFormat& format, int level);
    // The row at this level ends, as defined last at its level.
    void Row(int level);
    // False once the document has as many cells as tables may hold: table
    // words then lay their cells out in tabs again.
    bool Open() const { return cells_ < MaxTableCells; }

private:
    struct Level;

    void Settle(int level);
    void CloseLevel();
    Content TakeParagraph(const QTextBlockFormat& format);

    Sink* out_;
    const std::vector<std::vector<int>>* rowEdges_;
    std::vector<std::pair<QString, QTextCharFormat>> paragraph_;
    std::vector<std::unique_ptr<Level>> levels_;
    qsizetype cells_ = 0;  // cells gathered
    qsizetype drawn_ = 0;  // the cells of the grids of the tables drawn
};

}  // namespace rtf
