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
