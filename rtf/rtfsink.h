// SPDX-License-Identifier: GPL-3.0-or-later
// rtfsink : where the reader's text goes, run by run and paragraph by
// paragraph: the sink it is handed to, the document it is written into, and
// the one record of it, which keeps a table's cells, the footnotes and a
// list's number text until they can be placed.
#pragma once

#include <QString>
#include <QStringView>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

class QTextDocument;

namespace rtf {

// Cell padding and border of a drawn table, in pixels.
inline constexpr double TableCellPadding = 2;
inline constexpr double TableBorder = 1;

struct TableData;

// Where the text goes, run by run and paragraph by paragraph.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Text(QStringView text, const QTextCharFormat& format) = 0;
    // Ends the current paragraph, which gets this format; the last one ends the document.
    virtual void Paragraph(const QTextBlockFormat& format, bool last) = 0;
    // A table, after the paragraph before it; laid out in tabs unless the sink draws it.
    virtual void Table(const TableData& table);
    // True when the sink wants no more: the builder stops early.
    virtual bool Full() const { return false; }
};

// What a sink was given, in order: runs of text, ends of paragraphs, tables.
using ContentItem = std::variant<std::pair<QString, QTextCharFormat>, QTextBlockFormat,
                                 std::shared_ptr<const TableData>>;
using Content = std::vector<ContentItem>;

// Hands content to a sink. Every paragraph's end says more follows, except
// the last one's when the content ends the document.
void Replay(const Content& content, Sink& sink, bool endsDocument = false);

struct TableCell {
    int column = 0;  // the first grid column it covers
    int span = 1;    // how many it covers
    Content content; // ends with the end of its last paragraph
};

struct TableData {
    std::vector<double> widths;  // the grid's columns, in pixels
    std::vector<std::vector<TableCell>> rows;
    qsizetype GridCells() const { return qsizetype(rows.size()) * qsizetype(widths.size()); }
};

// A table as lines of text: each row one paragraph, its cells ended by tabs.
void TableAsText(const TableData& table, Sink& sink);

// Keeps what it is given, to be handed on later or looked at first.
class Recorder : public Sink {
public:
    void Text(QStringView text, const QTextCharFormat& format) override;
    void Paragraph(const QTextBlockFormat& format, bool last) override;
    void Table(const TableData& table) override;

    bool Empty() const { return content_.empty(); }
    // The last thing given was the end of a paragraph.
    bool EndsParagraph() const;
    // Some text that is not blank was given.
    bool Visible() const;
    const Content& Recorded() const { return content_; }
    Content Take() { return std::exchange(content_, {}); }

private:
    Content content_;
};

// Writes into a document at a cursor; a table becomes a QTextTable.
class DocumentSink : public Sink {
public:
    explicit DocumentSink(QTextDocument& doc) : cursor_(&doc) {}
    void Text(QStringView text, const QTextCharFormat& format) override;
    void Paragraph(const QTextBlockFormat& format, bool last) override;
    void Table(const TableData& table) override;
    QTextCursor& Cursor() { return cursor_; }

private:
    QTextCursor cursor_;
    // The paragraph at the cursor has ended; the next one starts with the
    // next text or paragraph, and a table follows it directly.
    bool pending_ = false;
    bool afterTable_ = false;  // the cursor is in the paragraph Qt keeps after a table
};

}  // namespace rtf
