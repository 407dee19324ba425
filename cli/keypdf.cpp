// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/keypdf.h"

#include "engine/frequency.h"
#include "engine/runs.h"
#include "engine/screen.h"
#include "engine/waveform.h"
#include "cli/keyreport.h"
#include "cli/outputfiles.h"
#include "cli/picturepaint.h"
#include "cli/svgplot.h"
#include "files/runtimefolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cstdio>

namespace {

// The page in millimetres: A4 with a margin all round and a line at the
// bottom for the page's footer.
constexpr double PageWidth = 210, PageHeight = 297, Margin = 14;
constexpr double ContentWidth = PageWidth - 2 * Margin;
constexpr double ContentBottom = PageHeight - Margin - 7;
constexpr int Resolution = 600;   // dots per inch of the drawing's coordinates

// The pictures' grid: four a row, as on the report's web page.
constexpr int PictureColumns = 4;
constexpr double PictureGap = 4;
constexpr double PictureWidth = (ContentWidth - (PictureColumns - 1) * PictureGap) / PictureColumns;
constexpr double PictureHeight = PictureWidth * ScreenHeight / ScreenWidth;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QFont Font(double points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// What one division stands for, short enough for a picture's caption.
QString ShortScale(ScreenScale scale)
{
    char text[96];
    std::snprintf(text, sizeof text, "1 дел: %.3g В; %.4g мкс", double(DivisionVolts(scale.ampl)),
                  double(DivisionMicroseconds(scale.time)));
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLatin1Char(','));
}

const char* TimingName(SyncOffset offset)
{
    return offset == InPhaseOffset ? "синфазный" : "несинфазный";
}

const char* LineName(LineType lineType)
{
    for (const LineChoice& line : lineChoices)
        if (line.type == lineType)
            return line.name;
    return "";
}

// A PDF being drawn top to bottom: the painter, the cursor (millimetres from
// the page's top) and the page breaks, each page with its footer.
class Sheets {
public:
    //  numbered : the footer gives the page's number
    Sheets(const QString& title, const QString& footer, bool numbered)
        : writer_(&buffer_), footer_(footer), numbered_(numbered)
    {
        buffer_.open(QIODevice::WriteOnly);
        writer_.setResolution(Resolution);
        writer_.setTitle(title);
        writer_.setCreator(QStringLiteral("Лорвен"));
        writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        painter_.begin(&writer_);
        painter_.setRenderHint(QPainter::Antialiasing);
    }

    QPainter& Painter() { return painter_; }
    double y = Margin;

    static double Dots(double mm) { return mm * Resolution / 25.4; }
    QRectF Rect(double x, double top, double width, double height) const
    {
        return {Dots(x), Dots(top), Dots(width), Dots(height)};
    }

    void NewPage()
    {
        Footer();
        writer_.newPage();
        ++pages_;
        y = Margin;
    }

    // A page break unless height more millimetres fit on this page.
    void Need(double height)
    {
        if (y > Margin && y + height > ContentBottom)
            NewPage();
    }

    // Text with subscripts (pс, pп, Aз) is written as rich text: <sub>…</sub>.
    static bool IsRich(const QString& text) { return text.contains(QLatin1String("<sub>")); }

    // The rich text laid out on the PDF's own metrics, width millimetres wide.
    std::unique_ptr<QTextDocument> Rich(const QString& html, const QFont& font, double width, Qt::Alignment alignment)
    {
        auto document = std::make_unique<QTextDocument>();
        document->documentLayout()->setPaintDevice(&writer_);
        document->setDefaultFont(font);
        document->setDocumentMargin(0);
        document->setDefaultTextOption(Wrapping(alignment));
        document->setHtml(html);
        document->setTextWidth(Dots(width));
        return document;
    }

    // Wrapped at blanks, and anywhere in a word longer than the line (a
    // name written without blanks is never cut).
    static QTextOption Wrapping(Qt::Alignment alignment)
    {
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return option;
    }

    // The height in millimetres of text wrapped to width.
    double Height(const QString& text, const QFont& font, double width)
    {
        if (IsRich(text))
            return Rich(text, font, width, Qt::AlignLeft)->size().height() * 25.4 / Resolution;
        painter_.setFont(font);
        const QRectF box = painter_.boundingRect(Rect(0, 0, width, 1000), text, Wrapping(Qt::AlignLeft));
        return box.height() * 25.4 / Resolution;
    }

    // Text wrapped to width at (x, top); its height.
    double Text(double x, double top, double width, const QString& text, const QFont& font,
                Qt::Alignment alignment = Qt::AlignLeft)
    {
        const double height = Height(text, font, width);
        if (IsRich(text)) {
            painter_.save();
            painter_.translate(Dots(x), Dots(top));
            Rich(text, font, width, alignment)->drawContents(&painter_);
            painter_.restore();
            return height;
        }
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(Rect(x, top, width, height), text, Wrapping(alignment));
        return height;
    }

    // A paragraph across the page at the cursor, moved to the next page whole
    // if it does not fit.
    void Paragraph(const QString& text, const QFont& font, double spaceAfter = 2)
    {
        Need(Height(text, font, ContentWidth));
        y += Text(Margin, y, ContentWidth, text, font) + spaceAfter;
    }

    void Draw(const Picture& picture, const QRectF& target) { PaintPicture(picture, painter_, target); }

    PdfDocument Finish()
    {
        Footer();
        painter_.end();
        return {buffer_.data().toStdString(), pages_};
    }

private:
    void Footer()
    {
        const QString text = numbered_ ? footer_ + QStringLiteral(" · стр. ") + QString::number(pages_) : footer_;
        painter_.setFont(Font(7.5));
        painter_.setPen(QColor(0x55, 0x55, 0x55));
        painter_.drawText(Rect(Margin, PageHeight - Margin - 4, ContentWidth, 4), Qt::AlignRight | Qt::AlignVCenter,
                          text);
    }

    QBuffer buffer_;
    QPdfWriter writer_;
    QPainter painter_;
    QString footer_;
    bool numbered_;
    int pages_ = 1;
};

// A table across the page: a heading row repeated after each page break,
// cells wrapped within their columns, rows never split.
struct Table {
    std::vector<double> widths;                  // millimetres, adding up to the page's width
    std::vector<QString> heading;
    std::vector<std::vector<QString>> rows;
    int leftColumns = 1;                         // the first columns read left-aligned; the others are centred
    double rowHeight = 0;                        // at least this many millimetres a row
    double fontSize = 9;
};

constexpr double CellPadding = 1.2;

// The height of a row of cells wrapped within their columns.
double RowHeight(Sheets& sheets, const Table& table, const std::vector<QString>& cells, const QFont& font)
{
    double height = table.rowHeight;
    for (std::size_t i = 0; i < cells.size(); ++i)
        height = std::max(height, sheets.Height(cells[i], font, table.widths[i] - 2 * CellPadding) + 2 * CellPadding);
    return height;
}

// The height of the whole table, drawn on one page.
double TableHeight(Sheets& sheets, const Table& table)
{
    double height = RowHeight(sheets, table, table.heading, Font(table.fontSize, true)) + 3;
    for (const auto& row : table.rows)
        height += RowHeight(sheets, table, row, Font(table.fontSize));
    return height;
}

void DrawTable(Sheets& sheets, const Table& table)
{
    constexpr double Padding = CellPadding;
    QPainter& painter = sheets.Painter();
    auto rowHeight = [&](const std::vector<QString>& cells, const QFont& font) {
        return RowHeight(sheets, table, cells, font);
    };
    auto drawRow = [&](const std::vector<QString>& cells, const QFont& font, double height, bool shaded) {
        double x = Margin;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const QRectF box = sheets.Rect(x, sheets.y, table.widths[i], height);
            if (shaded)
                painter.fillRect(box, QColor(0xee, 0xee, 0xee));
            painter.setPen(QPen(QColor(0x70, 0x70, 0x70), Sheets::Dots(0.2)));
            painter.drawRect(box);
            const Qt::Alignment align = int(i) < table.leftColumns ? Qt::AlignLeft : Qt::AlignHCenter;
            const double textHeight = sheets.Height(cells[i], font, table.widths[i] - 2 * Padding);
            sheets.Text(x + Padding, sheets.y + (height - textHeight) / 2, table.widths[i] - 2 * Padding, cells[i],
                        font, align);
            x += table.widths[i];
        }
        sheets.y += height;
    };
    const QFont headingFont = Font(table.fontSize, true), cellFont = Font(table.fontSize);
    const double headingHeight = rowHeight(table.heading, headingFont);
    std::vector<double> heights;
    for (const auto& row : table.rows)
        heights.push_back(rowHeight(row, cellFont));
    // A page break never leaves a row alone under the heading, on either
    // side of it: two rows at least go together (the table's only row alone).
    auto rowsHeight = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < std::min(from + count, heights.size()); ++i)
            sum += heights[i];
        return sum;
    };
    sheets.Need(headingHeight + rowsHeight(0, 2));
    drawRow(table.heading, headingFont, headingHeight, true);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const bool nextToLast = i + 2 == table.rows.size();
        if (sheets.y + heights[i] > ContentBottom ||
            (nextToLast && i >= 2 && sheets.y + rowsHeight(i, 2) > ContentBottom)) {
            sheets.NewPage();
            drawRow(table.heading, headingFont, headingHeight, true);
        }
        drawRow(table.rows[i], cellFont, heights[i], false);
    }
    sheets.y += 3;
}

// The f1 as typed, with a decimal comma.
QString TypedF1(const Variant& variant)
{
    const auto typed = ParseTypedNumber(variant.f1Text, ".");
    return typed ? Q(DecimalComma(*typed)) : Q(variant.f1Text);
}

//  group : the key of a group, whose variants all share the table
void LevelsSection(Sheets& sheets, bool group)
{
    const QString heading = QStringLiteral("Уровни сигнала и переходных помех на выходе канала 2, дБ");
    const QString about = (group ? QStringLiteral("Таблица одна для всех вариантов: измеритель")
                                 : QStringLiteral("Таблица не зависит от f1: измеритель")) +
                          QStringLiteral(" уровня всегда подаёт на канал 1 сигнал 500 Гц, поэтому его показания "
                                         "от f1 не зависят.");
    const QString note = QStringLiteral("Защищённость = уровень сигнала − уровень помехи. «∞»: помеха не "
                                        "измеряется («Сигнала нет»); «—»: нет сигнала канала 2.");
    Table table;
    table.widths = {28, 22, 20, 20, 20, 20, 26, 26};
    table.leftColumns = 2;
    table.fontSize = 8.5;
    const auto rows = LevelTable(",");
    for (const std::string& cell : rows[0])
        table.heading.push_back(Q(cell).replace(QStringLiteral(" [дБ]"), QString()));
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::vector<QString> cells;
        for (std::string cell : rows[r]) {
            if (cell.ends_with(" dB"))   // the unit is in the section's heading
                cell.resize(cell.size() - 3);
            cells.push_back(Q(cell).replace(QLatin1Char('-'), QChar(0x2212)));
        }
        table.rows.push_back(cells);
    }
    // Heading, table and note whole on one page: six rows split 3 + 3, or a
    // note alone on the next page, read as another table.
    sheets.Need(sheets.Height(heading, Font(12, true), ContentWidth) + 1 + sheets.Height(about, Font(9), ContentWidth) +
                2 + TableHeight(sheets, table) + sheets.Height(note, Font(8.5), ContentWidth));
    sheets.Paragraph(heading, Font(12, true), 1);
    sheets.Paragraph(about, Font(9));
    DrawTable(sheets, table);
    sheets.Paragraph(note, Font(8.5), 5);
}

void CoverSection(Sheets& sheets, const std::vector<Variant>& variants, const std::string& dealtBy)
{
    if (!dealtBy.empty())
        sheets.Paragraph(QStringLiteral("Варианты розданы командой: lorven-key variants ") + Q(dealtBy), Font(9));
    Table table;
    table.widths = {12, 100, 35, 35};
    table.heading = {QStringLiteral("№"), QStringLiteral("Студент"), QStringLiteral("f1 введено, Гц"),
                     QStringLiteral("f1 прогона, Гц")};
    table.leftColumns = 2;
    for (std::size_t i = 0; i < variants.size(); ++i)
        table.rows.push_back({QString::number(i + 1),
                              Q(variants[i].student + (variants[i].source.empty() ? "" : " (" + variants[i].source + ")")),
                              TypedF1(variants[i]),
                              Q(DecimalComma(variants[i].f1))});
    DrawTable(sheets, table);
}

// «0 В» under the zero line's mark of a picture or grid height millimetres high at (x, top).
void ZeroWords(Sheets& sheets, double x, double top, double height)
{
    sheets.Text(x + 0.3, top + (ScreenBaseline(TallDisplay) + 8) * height / ScreenHeight, 10, QStringLiteral("0 В"),
                Font(5.5));
}

// Test points 1 .. 8 lie before the line: their traces are the same for
// every line and timing.
constexpr int PointsBeforeLine = 8;

// A set of the key's pictures: the points drawn from one run, or (anyLine)
// the points before the line, drawn once for all the runs.
struct PictureSet {
    LineType lineType;
    SyncOffset offset;
    bool anyLine;
    std::vector<int> points;
};

// The sets the key draws for each variant, and the worksheet asks to sketch:
// with several lines or timings, the points before the line once, first,
// then each line and timing with the points after it; with one, all the
// chosen points in one set.
std::vector<PictureSet> PictureSets(const KeyPictures& pictures)
{
    std::vector<PictureSet> sets;
    const bool several = pictures.lineTypes.size() * pictures.offsets.size() > 1;
    std::vector<int> before;
    for (int point : pictures.points)
        if (several && point <= PointsBeforeLine)
            before.push_back(point);
    if (!before.empty())
        sets.push_back({pictures.lineTypes.front(), pictures.offsets.front(), true, before});
    for (LineType lineType : pictures.lineTypes) {
        for (SyncOffset offset : pictures.offsets) {
            PictureSet set{lineType, offset, false, {}};
            for (int point : pictures.points)
                if (!several || point > PointsBeforeLine)
                    set.points.push_back(point);
            if (!set.points.empty())
                sets.push_back(set);
        }
    }
    return sets;
}

// The line and timing a set's pictures are for, for their captions.
QString SetLine(const PictureSet& set)
{
    return set.anyLine ? QStringLiteral("любая линия и приём")
                       : QStringLiteral("%1, %2").arg(QString::fromUtf8(LineName(set.lineType)),
                                                      QString::fromUtf8(TimingName(set.offset)));
}

// The chosen pictures of one variant, set by set.
void PicturesSection(Sheets& sheets, const Variant& variant, std::size_t number, bool named,
                     const KeyPictures& pictures)
{
    const QString title = named ? QStringLiteral("%1. %2 — %3").arg(number).arg(Q(variant.student),
                                                                          Q(FrequencyCaption(variant.f1Text)))
                                : QStringLiteral("Осциллограммы: ") + Q(FrequencyCaption(variant.f1Text));
    constexpr double CaptionHeight = 10, RowHeight = PictureHeight + CaptionHeight + 2;
    // The title goes with the first set's heading and first row of pictures, never alone.
    sheets.Need(sheets.Height(title, Font(12, true), ContentWidth) + 2 +
                sheets.Height(QStringLiteral("Линия"), Font(9.5), ContentWidth) + 1.5 + RowHeight);
    sheets.Paragraph(title, Font(12, true), 2);
    for (const PictureSet& chosen : PictureSets(pictures)) {
        {
            const LineType lineType = chosen.lineType;
            const SyncOffset offset = chosen.offset;
            ClearTestPoints();
            SilentSink sink;
            RunOscilloscope(variant.f1Text, lineType, offset, sink, ".");
            const QString set =
                chosen.anyLine
                    ? QStringLiteral("Точки до линии — одни для всех линий и видов приёма; %1")
                          .arg(Q(ScaleText(pictures.scale)))
                    : QStringLiteral("Линия — %1, приём %2; %3")
                          .arg(QString::fromUtf8(LineName(lineType)), QString::fromUtf8(TimingName(offset)),
                               Q(ScaleText(pictures.scale)));
            auto heading = [&](bool continued) {
                sheets.Paragraph(continued ? title + QStringLiteral(" (продолжение)") : set,
                                 Font(continued ? 12 : 9.5, continued), 1.5);
            };
            // A set starts on a new page unless it fits whole where it is
            // (or would not fit on any page, when its first row must).
            const double rows = (chosen.points.size() + PictureColumns - 1) / PictureColumns;
            const double whole = sheets.Height(set, Font(9.5), ContentWidth) + 1.5 + rows * RowHeight;
            const double before = sheets.y;
            sheets.Need(whole <= ContentBottom - Margin ? whole : whole - (rows - 1) * RowHeight);
            if (sheets.y < before)   // a new page: say whose pictures these are
                heading(true);
            heading(false);
            for (std::size_t i = 0; i < chosen.points.size(); ++i) {
                const int column = int(i % PictureColumns);
                if (column == 0 && i > 0)
                    sheets.y += RowHeight;
                if (column == 0 && sheets.y + RowHeight > ContentBottom) {
                    sheets.NewPage();
                    heading(true);
                    heading(false);
                }
                const int tp = chosen.points[i];
                const double x = Margin + column * (PictureWidth + PictureGap);
                // The trace a quarter of a millimetre wide, as a pen draws it on paper.
                const double trace = 0.25 * ScreenWidth / PictureWidth;
                sheets.Draw(ScreenPicture(*TestPointBuffer(tp), TraceStart(tp), pictures.scale, "", ScreenWidth, trace,
                                          false),
                            sheets.Rect(x, sheets.y, PictureWidth, PictureHeight));
                ZeroWords(sheets, x, sheets.y, PictureHeight);
                const QString caption = QStringLiteral("%1. %2\n%3\n%4")
                                            .arg(tp)
                                            .arg(QString::fromUtf8(TestPointName(tp)), SetLine(chosen),
                                                 ShortScale(pictures.scale));
                sheets.Text(x, sheets.y + PictureHeight + 0.8, PictureWidth, caption, Font(6.5));
            }
            sheets.y += RowHeight + 3;
        }
    }
}

// A blank oscilloscope screen with its graticule, for a sketch.
void BlankScreen(Sheets& sheets, double x, double top, double width)
{
    QPainter& painter = sheets.Painter();
    const double height = width * ScreenHeight / ScreenWidth;
    const double sx = Sheets::Dots(width) / ScreenWidth, sy = Sheets::Dots(height) / ScreenHeight;
    const QPointF origin(Sheets::Dots(x), Sheets::Dots(top));
    painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), Sheets::Dots(0.15)));
    for (const GridLine& line : Graticule()) {
        const int length = ShownLength(line);
        if (length == 0)
            continue;
        const QPointF from = origin + (line.vertical ? QPointF(line.at * sx, 0) : QPointF(0, line.at * sy));
        const QPointF to = from + (line.vertical ? QPointF(0, length * sy) : QPointF(length * sx, 0));
        painter.drawLine(from, to);
    }
    // 0 V, where the oscilloscope's zero line is (between two grid lines), as the key's pictures mark it.
    const double zero = ScreenBaseline(TallDisplay) * sy;
    const QPointF tip = origin + QPointF(14 * sx, zero);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({origin + QPointF(0, zero - 9 * sy), tip, origin + QPointF(0, zero + 9 * sy)}));
    painter.setBrush(Qt::NoBrush);
    ZeroWords(sheets, x, top, height);
    painter.setPen(QPen(Qt::black, Sheets::Dots(0.3)));
    painter.drawRect(sheets.Rect(x, top, width, height));
}

}  // namespace

PdfDocument KeyPdf(const std::vector<Variant>& variants, const KeyPictures& pictures, const std::string& dealtBy)
{
    const bool group = !(variants.size() == 1 && variants[0].student.empty());
    Sheets sheets(QStringLiteral("Лорвен — ключ к лабораторной работе"),
                  QStringLiteral("Лорвен — ключ к лабораторной работе"), true);
    sheets.Paragraph(group ? QStringLiteral("Лорвен: ключ к лабораторной работе для группы (%1)")
                                 .arg(Q(CountOf(long(variants.size()), "вариант", "варианта", "вариантов")))
                           : QStringLiteral("Лорвен: ключ к лабораторной работе"),
                     Font(15, true), 4);
    if (group)
        CoverSection(sheets, variants, dealtBy);
    LevelsSection(sheets, group);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (group || i > 0)
            sheets.NewPage();
        PicturesSection(sheets, variants[i], i + 1, group, pictures);
    }
    return sheets.Finish();
}

PdfDocument WorksheetsPdf(const std::vector<Variant>& variants, const KeyPictures& pictures, bool dealt)
{
    // Without page numbers: each student gets a page of their own.
    Sheets sheets(QStringLiteral("Лорвен — бланки отчёта"), QStringLiteral("Лорвен — бланк отчёта"), false);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (i > 0)
            sheets.NewPage();
        const Variant& v = variants[i];
        sheets.Paragraph(QStringLiteral("Лабораторная работа «Лорвен»: отчёт студента"), Font(14, true), 3);
        // Dealt variants have no names yet: the student writes theirs.
        const QString who = dealt ? Q(v.student) + QStringLiteral(" · Студент: ________________________________")
                                  : QStringLiteral("Студент: ") + Q(v.student);
        sheets.Paragraph(who, Font(11, true), 1);
        sheets.Paragraph(QStringLiteral("Частота сигнала канала 1 для осциллографа: ") + Q(FrequencyCaption(v.f1Text)),
                         Font(10.5), 1);
        sheets.Paragraph(QStringLiteral("Группа: ____________    Дата: ____________    Подпись преподавателя: "
                                        "____________"),
                         Font(10), 5);

        std::vector<std::vector<QString>> blanks;
        for (const LineChoice& line : lineChoices)
            if (line.type != BlankLine)
                for (SyncOffset offset : bothTimings)
                    blanks.push_back({Q(line.name), QString::fromUtf8(TimingName(offset)), {}, {}, {}});
        sheets.Paragraph(QStringLiteral("1. Уровни на выходе канала 2, дБ (измеритель уровня)"), Font(11, true), 1);
        sheets.Paragraph(QStringLiteral("Включите только нужный канал; если измеритель показывает «Сигнала нет», "
                                        "так и запишите."),
                         Font(9), 1.5);
        Table levels;
        levels.widths = {42, 28, 37.33, 37.33, 37.34};
        levels.heading = {QStringLiteral("Линия"), QStringLiteral("Приём"),
                          QStringLiteral("<b>Сигнал канала 2, p<sub>с</sub></b>"),
                          QStringLiteral("<b>Помеха от канала 1, p<sub>п1</sub></b>"),
                          QStringLiteral("<b>Помеха от канала 3, p<sub>п3</sub></b>")};
        levels.leftColumns = 2;
        levels.rowHeight = 8;
        levels.rows = blanks;
        DrawTable(sheets, levels);

        sheets.Paragraph(QStringLiteral("2. Защищённость от переходных помех, дБ"), Font(11, true), 1);
        sheets.Paragraph(QStringLiteral("A<sub>з</sub> = p<sub>с</sub> − p<sub>п</sub>, где p<sub>с</sub> — уровень "
                                        "сигнала канала 2, p<sub>п</sub> — уровень переходной "
                                        "помехи от канала 1 или канала 3 (дБ)."),
                         Font(9.5), 1.5);
        Table protection;
        protection.widths = {42, 28, 56, 56};
        protection.heading = {QStringLiteral("Линия"), QStringLiteral("Приём"),
                              QStringLiteral("<b>A<sub>з</sub> от канала 1 = p<sub>с</sub> − p<sub>п1</sub></b>"),
                              QStringLiteral("<b>A<sub>з</sub> от канала 3 = p<sub>с</sub> − p<sub>п3</sub></b>")};
        protection.leftColumns = 2;
        protection.rowHeight = 8;
        for (auto row : blanks) {
            row.pop_back();
            protection.rows.push_back(row);
        }
        DrawTable(sheets, protection);

        // A grid for each picture the key holds for this student, labelled as
        // the key's caption is, with blanks for the scale the sketch is drawn at.
        sheets.Paragraph(QStringLiteral("3. Осциллограммы (") + Q(FrequencyCaption(v.f1Text)) +
                             QStringLiteral("): зарисуйте каждую и запишите масштаб"),
                         Font(11, true), 2);
        // The grids as large as the key's pictures, four a row.
        constexpr int Columns = PictureColumns;
        constexpr double Gap = PictureGap, Width = PictureWidth;
        const double height = PictureHeight, labelHeight = 10, row = height + labelHeight + 2;
        int column = 0;
        for (const PictureSet& set : PictureSets(pictures)) {
            for (int point : set.points) {
                if (column == Columns) {
                    sheets.y += row;
                    column = 0;
                }
                if (column == 0 && sheets.y + row > ContentBottom) {
                    sheets.NewPage();
                    sheets.Paragraph(QStringLiteral("%1 — %2 (продолжение)").arg(Q(v.student),
                                                                                Q(FrequencyCaption(v.f1Text))),
                                     Font(11, true), 2);
                }
                const double x = Margin + column * (Width + Gap);
                BlankScreen(sheets, x, sheets.y, Width);
                sheets.Text(x, sheets.y + height + 0.8, Width,
                            QStringLiteral("%1. %2\n%3\n1 дел = ______ В; ______ мкс")
                                .arg(point)
                                .arg(QString::fromUtf8(TestPointName(point)), SetLine(set)),
                            Font(6.5));
                ++column;
            }
        }
        if (column > 0)
            sheets.y += row + 2;

        // Room for the conclusions, whole on one page.
        constexpr int ConclusionLines = 6;
        constexpr double LinePitch = 8;
        sheets.Need(sheets.Height(QStringLiteral("4. Выводы"), Font(11, true), ContentWidth) + 1 +
                    ConclusionLines * LinePitch);
        sheets.Paragraph(QStringLiteral("4. Выводы"), Font(11, true), 1);
        QPainter& painter = sheets.Painter();
        painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), Sheets::Dots(0.2)));
        for (int i = 1; i <= ConclusionLines; ++i)
            painter.drawLine(QPointF(Sheets::Dots(Margin), Sheets::Dots(sheets.y + i * LinePitch)),
                             QPointF(Sheets::Dots(Margin + ContentWidth), Sheets::Dots(sheets.y + i * LinePitch)));
        sheets.y += ConclusionLines * LinePitch;
    }
    return sheets.Finish();
}

PdfWriting::PdfWriting()
{
    if (QGuiApplication::instance())
        return;
    runtime_ = std::make_unique<RuntimeFolder>();
    static int argc = 3;
    static char name[] = "lorven-key", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
    // Windows has none of the faces the documents are set in: its folder ships
    // them in "fonts" beside the program, as for the program's windows. Set in
    // the same faces, the pages break where they break on Linux.
    const QDir faces(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name : faces.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(faces.filePath(name));
}

PdfWriting::~PdfWriting()
{
    app_.reset();
    runtime_.reset();
}
