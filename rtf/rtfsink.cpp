// SPDX-License-Identifier: GPL-3.0-or-later
// rtfsink : content replayed, recorded, laid out in tabs, and written into a
// document with its tables as QTextTables.
#include "rtf/rtfsink.h"

#include <QColor>
#include <QTextDocument>
#include <QTextLength>
#include <QTextTable>
#include <QTextTableFormat>

#include <algorithm>

namespace rtf {

void Replay(const Content& content, Sink& sink, bool endsDocument)
{
    for (size_t i = 0; i < content.size(); ++i) {
        const ContentItem& item = content[i];
        if (const auto* text = std::get_if<0>(&item))
            sink.Text(text->first, text->second);
        else if (const auto* format = std::get_if<1>(&item))
            sink.Paragraph(*format, endsDocument && i + 1 == content.size());
        else
            sink.Table(*std::get<2>(item));
    }
}

void TableAsText(const TableData& table, Sink& sink)
{
    for (const std::vector<TableCell>& row : table.rows) {
        QTextBlockFormat rowFormat;
        for (const TableCell& cell : row) {
            // The cell's paragraphs but its last end as paragraphs; the last ends in a tab.
            const Content& content = cell.content;
            auto end = content.end();
            QTextCharFormat format;
            for (auto it = content.begin(); it != content.end(); ++it) {
                if (const auto* text = std::get_if<0>(&*it))
                    format = text->second;
                if (std::holds_alternative<QTextBlockFormat>(*it))
                    end = it;
            }
            Replay(Content(content.begin(), end), sink);
            if (end != content.end())
                rowFormat = std::get<1>(*end);
            sink.Text(u"\t", format);
        }
        sink.Paragraph(rowFormat, false);
    }
}

void Sink::Table(const TableData& table)
{
    TableAsText(table, *this);
}

// --------------------------------------------------------------- the record

void Recorder::Text(QStringView text, const QTextCharFormat& format)
{
    content_.emplace_back(std::pair{text.toString(), format});
}

// Whether it was the last paragraph is the replay's to say.
void Recorder::Paragraph(const QTextBlockFormat& format, bool)
{
    content_.emplace_back(format);
}

void Recorder::Table(const TableData& table)
{
    content_.emplace_back(std::make_shared<const TableData>(table));
}

bool Recorder::EndsParagraph() const
{
    return !content_.empty() && std::holds_alternative<QTextBlockFormat>(content_.back());
}

bool Recorder::Visible() const
{
    for (const ContentItem& item : content_)
        if (const auto* text = std::get_if<0>(&item))
            for (const QChar c : text->first)
                if (!c.isSpace())
                    return true;
    return false;
}

// ------------------------------------------------------------ the document

void DocumentSink::Text(QStringView text, const QTextCharFormat& format)
{
    if (pending_)
        cursor_.insertBlock();
    pending_ = afterTable_ = false;
    cursor_.insertText(text.toString(), format);
}

void DocumentSink::Paragraph(const QTextBlockFormat& format, bool last)
{
    // Qt hides the paragraph after a table while it is empty: an empty
    // paragraph of the text's own after a table gets one of its own.
    if (pending_ || (afterTable_ && !last))
        cursor_.insertBlock();
    afterTable_ = false;
    cursor_.setBlockFormat(format);
    pending_ = !last;
}

// A table follows the paragraph before it directly; Qt keeps a paragraph
// after every table, which takes what follows.
void DocumentSink::Table(const TableData& table)
{
    const int rows = int(table.rows.size());
    const int columns = int(table.widths.size());
    if (rows == 0 || columns == 0)
        return;
    QTextTableFormat format;
    format.setBorder(TableBorder);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(Qt::black));
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(TableCellPadding);
    format.setAlignment(Qt::AlignLeft);
    QList<QTextLength> widths;
    for (const double width : table.widths)
        widths.append(QTextLength(QTextLength::FixedLength, width));
    format.setColumnWidthConstraints(widths);
    QTextTable* t = cursor_.insertTable(rows, columns, format);
    for (int r = 0; r < rows; ++r)
        for (const TableCell& cell : table.rows[size_t(r)])
            if (cell.span > 1)
                t->mergeCells(r, cell.column, 1, cell.span);
    for (int r = 0; r < rows; ++r) {
        for (const TableCell& cell : table.rows[size_t(r)]) {
            QTextTableCell place = t->cellAt(r, cell.column);
            // Qt leaves out the space below a cell's last paragraph, which
            // word processors keep: it becomes the cell's padding.
            const auto end = std::find_if(cell.content.rbegin(), cell.content.rend(), [](const ContentItem& item) {
                return std::holds_alternative<QTextBlockFormat>(item);
            });
            if (const double below = end == cell.content.rend() ? 0 : std::get<1>(*end).bottomMargin(); below > 0) {
                QTextTableCellFormat format = place.format().toTableCellFormat();
                format.setBottomPadding(TableCellPadding + below);
                place.setFormat(format);
            }
            cursor_ = place.firstCursorPosition();
            pending_ = afterTable_ = false;
            Replay(cell.content, *this);
        }
    }
    cursor_ = t->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    pending_ = false;
    afterTable_ = true;
}

}  // namespace rtf
