// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/groupsheet.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <zip.h>

#include <map>
#include <memory>

namespace {

// Far more than a group's register holds; a sheet or cell reference beyond
// these is refused or ignored instead of filling memory.
constexpr std::size_t MaxPartBytes = 16 << 20;
// Rows from 1 to MaxRows and columns below MaxColumns are kept; ReadXlsx and ReadOds refuse a
// sheet with more rows, and cells at column MaxColumns or beyond are dropped without a word.
constexpr int MaxRows = 65536;
constexpr int MaxColumns = 256;

// zip_discard closes the archive without writing anything back, which suits an archive opened
// read-only; as the unique_ptr deleter, it runs on every return path of ReadSpreadsheet.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

// One member of the archive, whole, or false when it is missing, damaged or too large.
bool ReadPart(zip_t* archive, const std::string& name, QByteArray& data)
{
    // The size is checked before anything is read, so a member with no recorded size or one over
    // MaxPartBytes (16 << 20, 16,777,216 bytes) is refused without allocating for it.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > MaxPartBytes)
        return false;
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    if (!file)
        return false;
    data.resize(qsizetype(stat.size));
    // An empty member skips zip_fread; otherwise a short or failed read leaves read unequal to
    // stat.size, and the part is reported as unreadable.
    const zip_int64_t read = stat.size == 0 ? 0 : zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    return read == zip_int64_t(stat.size);
}

bool HasPart(zip_t* archive, const char* name)
{
    return zip_name_locate(archive, name, 0) >= 0;
}

// Puts text in the table at row and column (from 0), growing the table as needed.
void Put(GroupTable& table, int row, int column, std::string text)
{
    // Rows and cells skipped over are filled with empty strings: Put(table, 2, 1, "x") on an empty
    // table gives three rows, the last being {"", "x"}.
    if (row >= int(table.size()))
        table.resize(row + 1);
    auto& cells = table[row];
    if (column >= int(cells.size()))
        cells.resize(column + 1);
    cells[column] = std::move(text);
}

// The column (from 0) and row (from 1) of a reference such as "B12"; false when it is none.
bool CellReference(QStringView reference, int& column, int& row)
{
    // Letters count in base 26 from A = 1, then the column is made 0-based: "B12" gives column 2 -
    // 1 = 1 and row 12, and "AA3" gives 1 * 26 + 1 - 1 = 26. Digits stop being added once row
    // passes MaxRows, so a long row number cannot overflow. "A", "12", "A0" and lowercase letters
    // all return false.
    column = 0;
    row = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i] >= u'A' && reference[i] <= u'Z'; ++i)
        column = column * 26 + (reference[i].unicode() - u'A' + 1);
    for (qsizetype k = i; k < reference.size(); ++k) {
        if (reference[k] < u'0' || reference[k] > u'9' || row > MaxRows)
            return false;
        row = row * 10 + (reference[k].unicode() - u'0');
    }
    --column;
    return i > 0 && i < reference.size() && column >= 0 && row >= 1;
}

// --- Office Open XML (.xlsx) ---

// The texts of the shared-string table, each the run of its <t> elements
// (phonetic hints, <rPh>, left out).
std::vector<std::string> SharedStrings(const QByteArray& xml)
{
    // Each <si> becomes one entry, so an entry's position is the index that a cell of type "s"
    // refers to. The runs of a rich-text string are joined, while <t> elements nested inside <rPh>
    // are skipped while phonetic is above zero.
    std::vector<std::string> strings;
    QXmlStreamReader reader(xml);
    QString current;
    int phonetic = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == u"si")
                current.clear();
            else if (reader.name() == u"rPh")
                ++phonetic;
            else if (reader.name() == u"t" && phonetic == 0)
                current += reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (reader.isEndElement()) {
            if (reader.name() == u"si")
                strings.push_back(current.toStdString());
            else if (reader.name() == u"rPh")
                --phonetic;
        }
    }
    return strings;
}

// The archive path of the workbook's first sheet, from the workbook and its relations.
std::string FirstXlsxSheet(zip_t* archive, QString& sheetName)
{
    // Both the workbook and its relations must be present. The scan stops at the first <sheet>
    // carrying an attribute whose local name is "id", whatever its prefix. A Target is taken
    // relative to xl/ unless it starts with "/": "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml". An empty path means the sheet was not found.
    QByteArray workbook, relations;
    if (!ReadPart(archive, "xl/workbook.xml", workbook) || !ReadPart(archive, "xl/_rels/workbook.xml.rels", relations))
        return {};
    QString id;
    QXmlStreamReader reader(workbook);
    while (!reader.atEnd() && id.isEmpty()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"sheet") {
            sheetName = reader.attributes().value(QLatin1String("name")).toString();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
        }
    }
    QXmlStreamReader links(relations);
    while (!links.atEnd()) {
        links.readNext();
        if (links.isStartElement() && links.name() == u"Relationship" &&
            links.attributes().value(QLatin1String("Id")) == id) {
            const QString target = links.attributes().value(QLatin1String("Target")).toString();
            return (target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target).toStdString();
        }
    }
    return {};
}

// A missing shared-string table is tolerated, in which case cells of type "s" come out empty. Cell
// text lands at its 0-based row and column, and refusal happens only for too many rows or
// malformed XML.
bool ReadXlsx(zip_t* archive, GroupTable& table, std::string& form, std::string& error)
{
    QString sheetName;
    const std::string sheetPath = FirstXlsxSheet(archive, sheetName);
    QByteArray sheet, shared;
    if (sheetPath.empty() || !ReadPart(archive, sheetPath, sheet)) {
        error = "в файле .xlsx не найден первый лист";
        return false;
    }
    std::vector<std::string> strings;
    if (ReadPart(archive, "xl/sharedStrings.xml", shared))
        strings = SharedStrings(shared);
    form = "таблица Excel (.xlsx), лист «" + sheetName.toStdString() + "»";

    QXmlStreamReader reader(sheet);
    int row = 0, column = -1;
    QString type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        if (name == u"row") {
            const int r = reader.attributes().value(QLatin1String("r")).toInt();
            // A <row> without an r attribute follows the previous one: r="1" followed by a bare
            // <row> gives row 2.
            row = r > 0 ? r : row + 1;
            column = -1;
            if (row > MaxRows) {
                error = "в листе больше " + std::to_string(MaxRows) + " строк";
                return false;
            }
        } else if (name == u"c") {
            int r = 0, c = 0;
            // Only the column of the reference is used, since the row comes from the enclosing
            // <row>; a cell with no usable reference takes the next column after the previous
            // cell.
            column = CellReference(reader.attributes().value(QLatin1String("r")), c, r) ? c : column + 1;
            type = reader.attributes().value(QLatin1String("t")).toString();
        } else if ((name == u"v" || name == u"is") && row > 0 && column >= 0 && column < MaxColumns) {
            const QString value = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            std::string text;
            if (type == u"s") {
                bool ok = false;
                const qsizetype index = value.toLongLong(&ok);
                // A shared-string index that does not parse, or that lies outside the table,
                // leaves the cell empty rather than refusing the file.
                if (ok && index >= 0 && std::size_t(index) < strings.size())
                    text = strings[index];
            } else {
                text = value.toStdString();   // a number as stored, an inline or a formula's string
            }
            Put(table, row - 1, column, std::move(text));
        }
    }
    // A malformed document also ends the loop, because atEnd becomes true on error; it is only
    // told apart here.
    if (reader.hasError()) {
        error = "лист файла .xlsx повреждён (" + reader.errorString().toStdString() + ")";
        return false;
    }
    return true;
}

// --- OpenDocument (.ods) ---

// The text of a cell's paragraphs: <text:s> for blanks, spans within, paragraphs joined by a blank.
QString OdsCellText(QXmlStreamReader& reader)
{
    // The reader must stand on the cell's start element. Depth starts at 1, and the function
    // consumes everything through the cell's end element. A second <p> adds a blank before its
    // text. A <text:s> with c="3" gives three blanks; a missing c reads as 0 and is raised to 1.
    QString text;
    int paragraphs = 0;
    for (int depth = 1; depth > 0 && !reader.atEnd();) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (reader.name() == u"p" && paragraphs++ > 0)
                text += u' ';
            else if (reader.name() == u"s")
                text += QString(qBound(1, reader.attributes().value(QLatin1String("c")).toInt(), 1000), u' ');
            else if (reader.name() == u"tab" || reader.name() == u"line-break")
                text += u' ';
            else if (reader.name() == u"annotation") {
                // skipCurrentElement consumes the annotation through its end element, which the
                // loop will not see, so the increment made above is undone here.
                reader.skipCurrentElement();   // a comment is not the cell's text
                --depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
        } else if (reader.isCharacters()) {
            text += reader.text();
        }
    }
    return text;
}

// Only the first table is read; the loop stops as soon as a second one opens. The namespace test
// keeps table:table apart from other elements whose local name is "table". Row numbers follow the
// sheet, including empty rows, so a table row matches the sheet line.
bool ReadOds(zip_t* archive, GroupTable& table, std::string& form, std::string& error)
{
    QByteArray content;
    if (!ReadPart(archive, "content.xml", content)) {
        error = "в файле .ods не найдено содержимое (content.xml)";
        return false;
    }
    QXmlStreamReader reader(content);
    int tables = 0, row = 0;
    while (!reader.atEnd() && tables < 2) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        if (name == u"table" && reader.namespaceUri().endsWith(u":table:1.0")) {
            if (++tables == 1)
                form = "таблица OpenDocument (.ods), лист «" +
                       reader.attributes().value(QLatin1String("table:name")).toString().toStdString() + "»";
        } else if (tables == 1 && name == u"table-row") {
            // Rows and cells may stand for many alike (repeated); empty ones only move on.
            const int rowRepeat = qBound(1, reader.attributes().value(QLatin1String("table:number-rows-repeated")).toInt(), MaxRows);
            int column = 0;
            bool filled = false;
            std::vector<std::string> cells;
            for (int depth = 1; depth > 0 && !reader.atEnd();) {
                reader.readNext();
                if (reader.isEndElement()) {
                    --depth;
                    continue;
                }
                if (!reader.isStartElement())
                    continue;
                ++depth;
                // Covered cells, the hidden part of merged ones, still take up column positions,
                // so the columns after them stay aligned.
                if (reader.name() != u"table-cell" && reader.name() != u"covered-table-cell")
                    continue;
                const auto attributes = reader.attributes();
                const int repeat = qBound(1, attributes.value(QLatin1String("table:number-columns-repeated")).toInt(), MaxColumns);
                const QString type = attributes.value(QLatin1String("office:value-type")).toString();
                QString text = OdsCellText(reader);
                // OdsCellText has consumed the cell's end element, which this loop never sees, so
                // the depth counted for the cell is taken back.
                --depth;
                // For numeric types the stored office:value is used instead of the displayed text,
                // which a number format or locale may have changed.
                if (type == u"float" || type == u"percentage" || type == u"currency")
                    text = attributes.value(QLatin1String("office:value")).toString();
                // Repeated empty cells only advance the column: a trailing run of 1024 empty cells
                // moves column up to MaxColumns and stops there.
                for (int i = 0; i < repeat && column < MaxColumns; ++i, ++column) {
                    if (!text.isEmpty()) {
                        if (int(cells.size()) <= column)
                            cells.resize(column + 1);
                        cells[column] = text.toStdString();
                        filled = true;
                    }
                }
            }
            if (filled) {
                for (int i = 0; i < rowRepeat && row < MaxRows; ++i) {
                    if (int(table.size()) <= row)
                        table.resize(row + 1);
                    // A filled row repeated n times is copied into n consecutive rows, so the
                    // file's line count stays true.
                    table[row++] = cells;
                }
                if (row >= MaxRows) {
                    error = "в листе больше " + std::to_string(MaxRows) + " строк";
                    return false;
                }
            } else {
                // Empty rows grow nothing; they only move the position, clamped at MaxRows, and a
                // later filled row is placed after them.
                row = std::min(MaxRows, row + rowRepeat);
            }
        }
    }
    if (reader.hasError()) {
        error = "содержимое файла .ods повреждено (" + reader.errorString().toStdString() + ")";
        return false;
    }
    if (tables == 0) {
        error = "в файле .ods нет ни одного листа";
        return false;
    }
    return true;
}

}  // namespace

// All outputs are cleared first, so a failure never leaves the previous call's form or error
// behind. The old Excel binary format is recognised by its leading signature and refused with
// advice instead of a zip error.
bool ReadSpreadsheet(std::string_view bytes, GroupTable& table, std::string& form, std::string& error)
{
    table.clear();
    form.clear();
    error.clear();
    if (bytes.starts_with("\xD0\xCF\x11\xE0")) {
        error = "это файл старого Excel (.xls); сохраните его как «Книга Excel (.xlsx)» или как CSV";
        return false;
    }
    zip_error_t zipError;
    zip_error_init(&zipError);
    // With freep set to 0 the buffer is neither copied nor freed, so bytes must stay valid until
    // archive is discarded at return.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr);
    // When zip_open_from_source fails, the source still belongs to the caller and is freed here.
    // On success the archive owns it, and discarding the archive frees it too.
    if (!archive) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&zipError);
        error = "архив таблицы повреждён; откройте файл в Excel или LibreOffice и сохраните заново";
        return false;
    }
    zip_error_fini(&zipError);
    bool read = false;
    // The kind is chosen by the parts present, and xl/workbook.xml is tested first, so an archive
    // holding both is read as .xlsx.
    if (HasPart(archive.get(), "xl/workbook.xml"))
        read = ReadXlsx(archive.get(), table, form, error);
    else if (HasPart(archive.get(), "content.xml"))
        read = ReadOds(archive.get(), table, form, error);
    else
        error = "это архив, но не таблица .xlsx или .ods";
    // A failed read may have filled part of the table; it is cleared so the caller never gets rows
    // from a refused file.
    if (!read)
        table.clear();
    return read;
}
