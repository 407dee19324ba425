// SPDX-License-Identifier: GPL-3.0-or-later
// render_icons : makes the shipped pictures from their drawings in assets/src.
//
// Text in an SVG is drawn by QtSvg with whatever fonts the machine has, so a
// missing script font would turn the title into a plain serif and a wider
// fallback would push the diagram's labels under the test-point buttons.
// This tool therefore replaces every <text> of a drawing by the outline of
// its glyphs, taken from the font the drawing names, and refuses to run when
// that font is not installed. It also writes the diagram twice (with and
// without the elements of class "tp-label", the test-point labels 8 and 9)
// and renders the icon to PNG files at the sizes the window system asks for.
//
// Qt for Windows is built without its SVG module, so each picture is also
// recorded as QtSvg draws it — the painter's own commands, in a QPicture —
// which the Windows build plays back at any size with the same pixels.
//
// Usage: render_icons <assets folder>
// Reads <assets>/src/{diagram,title,icon}.svg; writes <assets>/diagram.svg,
// diagram_nolabels.svg, title.svg, icon.svg, icons/lorven-<size>.png and
// recorded/<picture>.qpic.

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>
#include <stdexcept>

namespace {

// Glyphs are taken at this pixel size and scaled down, so that fractional
// sizes (the icon's letters are 3 units high) keep their exact proportions.
constexpr qreal OutlineSize = 100.0;

const QString LabelClass = QStringLiteral("tp-label");

QString Number(qreal v)
{
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// The outline as SVG path data; Qt stores each cubic segment as one CurveTo
// element followed by two CurveToData elements.
QString PathData(const QPainterPath &path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString xy = Number(e.x) + ' ' + Number(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement: d += 'M' + xy; break;
        case QPainterPath::LineToElement: d += 'L' + xy; break;
        case QPainterPath::CurveToElement: d += 'C' + xy; break;
        case QPainterPath::CurveToDataElement: d += ' ' + xy; break;
        }
    }
    return d;
}

QFont FontOf(const QXmlStreamAttributes &a)
{
    QFont font(a.value("font-family").toString());
    font.setPixelSize(int(OutlineSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QStringView weight = a.value("font-weight");
    font.setBold(weight == u"bold" || weight.toInt() >= 600);
    font.setItalic(a.value("font-style") == u"italic");
    const QFontInfo info(font);
    if (info.family() != font.family() || info.italic() != font.italic() || info.bold() != font.bold())
        throw std::runtime_error(("font not installed: " + font.family()
                                  + (font.bold() ? " bold" : "") + (font.italic() ? " italic" : ""))
                                     .toStdString());
    return font;
}

// The <text> element's glyphs placed as the SVG would place them: x, y is the
// start, middle or end of the baseline as text-anchor says.
QPainterPath TextOutline(const QXmlStreamAttributes &a, const QString &text)
{
    QFont font = FontOf(a);
    const qreal size = a.value("font-size").toDouble();
    const qreal scale = size / OutlineSize;
    if (a.hasAttribute("letter-spacing"))
        font.setLetterSpacing(QFont::AbsoluteSpacing, a.value("letter-spacing").toDouble() / scale);
    const qreal width = QFontMetricsF(font).horizontalAdvance(text) * scale;
    qreal x = a.value("x").toDouble();
    const QStringView anchor = a.value("text-anchor");
    if (anchor == u"middle")
        x -= width / 2;
    else if (anchor == u"end")
        x -= width;
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, text);
    QTransform place;
    place.translate(x, a.value("y").toDouble());
    place.scale(scale, scale);
    return place.map(glyphs);
}

bool IsTextAttribute(QStringView name)
{
    static const QStringList consumed = {"x", "y", "font-family", "font-size", "font-weight",
                                         "font-style", "text-anchor", "letter-spacing"};
    return consumed.contains(name.toString());
}

// The text properties in force for an element: its own over its ancestors'.
QXmlStreamAttributes Inherited(const QXmlStreamAttributes &parent, const QXmlStreamAttributes &own)
{
    QXmlStreamAttributes merged;
    for (const QXmlStreamAttribute &a : parent)
        if (!own.hasAttribute(a.qualifiedName().toString()))
            merged.append(a);
    for (const QXmlStreamAttribute &a : own)
        if (a.name().startsWith(u"font-") || a.name() == u"text-anchor" || a.name() == u"letter-spacing")
            merged.append(a);
    return merged;
}

void WriteOutline(QXmlStreamReader &in, const QXmlStreamAttributes &textStyle, QXmlStreamWriter &out)
{
    const QXmlStreamAttributes attributes = in.attributes();
    const QString text = in.readElementText();
    QXmlStreamAttributes placed = textStyle;
    placed.append("x", attributes.value("x").toString());
    placed.append("y", attributes.value("y").toString());
    const QPainterPath outline = TextOutline(placed, text);
    out.writeStartElement("path");
    // The words stay readable in the file for whoever edits it next.
    out.writeAttribute("data-text", text);
    for (const QXmlStreamAttribute &a : attributes)
        if (!IsTextAttribute(a.name()))
            out.writeAttribute(a.qualifiedName().toString(), a.value().toString());
    if (outline.fillRule() == Qt::OddEvenFill)
        out.writeAttribute("fill-rule", "evenodd");
    out.writeAttribute("d", PathData(outline));
    out.writeEndElement();
}

// Copies a start tag under its own prefix, without the text properties, which
// no longer apply once the text is outlined.
void WriteStart(const QXmlStreamReader &in, QXmlStreamWriter &out)
{
    out.writeStartElement(in.qualifiedName().toString());
    for (const QXmlStreamNamespaceDeclaration &ns : in.namespaceDeclarations()) {
        const QString prefix = ns.prefix().toString();
        out.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : "xmlns:" + prefix,
                           ns.namespaceUri().toString());
    }
    for (const QXmlStreamAttribute &a : in.attributes())
        if (!IsTextAttribute(a.name()) || a.name() == u"x" || a.name() == u"y")
            out.writeAttribute(a.qualifiedName().toString(), a.value().toString());
}

QByteArray ReadFile(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + name.toStdString());
    return f.readAll();
}

void WriteFile(const QString &name, const QByteArray &data)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        throw std::runtime_error("cannot write " + name.toStdString());
    std::printf("wrote %s\n", qPrintable(name));
}

// Copies the drawing token by token, outlining text and, when asked, leaving
// out the elements of the label class.
QByteArray Outlined(const QByteArray &svg, const QString &source, bool dropLabels)
{
    QXmlStreamReader in(svg);
    QByteArray result;
    QXmlStreamWriter out(&result);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(1);
    QList<QXmlStreamAttributes> textStyles = {{}};
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && dropLabels
            && in.attributes().value("class").split(' ').contains(LabelClass)) {
            in.skipCurrentElement();
        } else if (in.isStartElement() && in.name() == u"text") {
            WriteOutline(in, Inherited(textStyles.last(), in.attributes()), out);
        } else if (in.isComment() || in.isDTD() || (in.isCharacters() && in.isWhitespace())) {
            continue;
        } else {
            if (in.isStartElement()) {
                textStyles.append(Inherited(textStyles.last(), in.attributes()));
                WriteStart(in, out);
            } else {
                if (in.isEndElement())
                    textStyles.removeLast();
                out.writeCurrentToken(in);
                if (in.isStartDocument())
                    out.writeComment(" Made by tools/render_icons from " + source
                                     + ": edit that file, not this one. ");
            }
        }
    }
    if (in.hasError())
        throw std::runtime_error("bad SVG: " + in.errorString().toStdString());
    return result;
}

void RenderPng(const QByteArray &svg, int size, const QString &name)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw std::runtime_error("QtSvg cannot read the icon");
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(name, "PNG"))
        throw std::runtime_error("cannot write " + name.toStdString());
    std::printf("wrote %s\n", qPrintable(name));
}

// The picture as QtSvg draws it at its own size, recorded, after that size
// (which the recording's own bounding rectangle does not keep): a QDataStream
// of the QSize and the QPicture, for the player in widgets/pictures.cpp.
void Record(const QByteArray &svg, const QString &name)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw std::runtime_error("QtSvg cannot read " + name.toStdString());
    const QSize size = renderer.defaultSize();
    QPicture picture;
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + name.toStdString());
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out << size << picture;
    if (out.status() != QDataStream::Ok || !file.flush())
        throw std::runtime_error("cannot write " + name.toStdString());
    std::printf("wrote %s\n", qPrintable(name));
}

void MakeAll(const QDir &assets)
{
    const QByteArray diagram = ReadFile(assets.filePath("src/diagram.svg"));
    WriteFile(assets.filePath("diagram.svg"), Outlined(diagram, "assets/src/diagram.svg", false));
    WriteFile(assets.filePath("diagram_nolabels.svg"), Outlined(diagram, "assets/src/diagram.svg", true));
    WriteFile(assets.filePath("title.svg"),
              Outlined(ReadFile(assets.filePath("src/title.svg")), "assets/src/title.svg", false));
    const QByteArray icon = Outlined(ReadFile(assets.filePath("src/icon.svg")), "assets/src/icon.svg", false);
    WriteFile(assets.filePath("icon.svg"), icon);
    assets.mkpath("icons");
    for (int size : {16, 32, 48, 256})
        RenderPng(icon, size, assets.filePath(QString("icons/lorven-%1.png").arg(size)));
    assets.mkpath("recorded");
    for (const char *picture : {"diagram", "diagram_nolabels", "title", "icon"})
        Record(ReadFile(assets.filePath(QString("%1.svg").arg(picture))),
               assets.filePath(QString("recorded/%1.qpic").arg(picture)));
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_icons <assets folder>\n");
        return 2;
    }
    try {
        MakeAll(QDir(QString::fromLocal8Bit(argv[1])));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "render_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
