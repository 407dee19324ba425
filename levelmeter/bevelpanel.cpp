// bevelpanel : the panel's border and bevels.
#include "levelmeter/bevelpanel.h"

#include <QPainter>

BevelPanel::BevelPanel(QWidget* parent, const QString& name, Bevel outer, Bevel inner,
                       bool singleBorder)
    : QWidget(parent), outer_(outer), inner_(inner), singleBorder_(singleBorder)
{
    setObjectName(name);
    // Panels are opaque: a panel laid over another hides what lies below it.
    setAutoFillBackground(true);
}

namespace {

// Draws one bevel on the one-pixel ring just inside r and returns the rectangle
// inside that ring.
QRect DrawBevel(QPainter& p, QRect r, BevelPanel::Bevel bevel, const QPalette& pal)
{
    if (bevel == BevelPanel::Bevel::None)
        return r;
    const bool raised = bevel == BevelPanel::Bevel::Raised;
    const QColor topLeft = raised ? pal.color(QPalette::Light) : pal.color(QPalette::Dark);
    const QColor bottomRight = raised ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    return r.adjusted(1, 1, -1, -1);
}

}  // namespace

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    if (singleBorder_) {
        p.setPen(palette().color(QPalette::Shadow));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    r = DrawBevel(p, r, outer_, palette());
    DrawBevel(p, r, inner_, palette());
}
