// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/picturepaint.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

namespace {

QColor Colour(const std::string& name)
{
    // Callers never pass "none" here: a stroke is used only when drawn, a fill only when set, and
    // text falls back to "black". QColor reads both names like "black" and "#c0c0c0".
    return QColor(QString::fromStdString(name));
}

QPolygonF Points(const std::vector<double>& xy)
{
    QPolygonF points;
    // Pairs the coordinates into points, so five values give two points and the odd one is
    // dropped.
    for (std::size_t k = 0; k + 1 < xy.size(); k += 2)
        points << QPointF(xy[k], xy[k + 1]);
    return points;
}

}  // namespace

void PaintPicture(const Picture& picture, QPainter& painter, const QRectF& target)
{
    // The clip, transform, pen, brush, font and antialiasing set below are undone by restore, so
    // they do not reach the caller's painter.
    painter.save();
    // The picture's viewport clips what lies beyond it, as the SVG's does.
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    // Each axis is scaled on its own: a 400 by 300 picture in a 200 by 300 target is halved across
    // only.
    painter.scale(target.width() / picture.width, target.height() / picture.height);
    for (const Shape& shape : picture.shapes) {
        if (shape.stroke == "none") {
            painter.setPen(Qt::NoPen);
        } else {
            // A hairline is a zero-width cosmetic pen, one device pixel wide at any scale, like
            // non-scaling-stroke in the SVG.
            QPen pen(Colour(shape.stroke), shape.hairline ? 0 : shape.strokeWidth);
            pen.setCosmetic(shape.hairline);
            pen.setJoinStyle(shape.roundJoins ? Qt::RoundJoin : Qt::MiterJoin);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
        }
        painter.setBrush(shape.fill == "none" ? QBrush(Qt::NoBrush) : QBrush(Colour(shape.fill)));
        painter.setRenderHint(QPainter::Antialiasing, !shape.crisp);
        const auto& v = shape.xy;
        switch (shape.kind) {
        case Shape::Kind::Rect:
            painter.drawRect(QRectF(v[0], v[1], v[2], v[3]));
            break;
        case Shape::Kind::Line:
            painter.drawLine(QPointF(v[0], v[1]), QPointF(v[2], v[3]));
            break;
        case Shape::Kind::Polyline:
            painter.drawPolyline(Points(v));
            break;
        case Shape::Kind::Polygon:
            painter.drawPolygon(Points(v));
            break;
        case Shape::Kind::Text: {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setStyleHint(QFont::SansSerif);
            font.setPixelSize(std::max(1, int(shape.fontSize + 0.5)));
            painter.setFont(font);
            // QPainter draws text with the pen, so the fill colour becomes the pen.
            painter.setPen(Colour(shape.fill == "none" ? std::string("black") : shape.fill));
            painter.drawText(QPointF(v[0], v[1]), QString::fromStdString(shape.text));
            break;
        }
        }
    }
    painter.restore();
}
