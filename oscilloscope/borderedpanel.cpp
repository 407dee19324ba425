// borderedpanel : the border outside the client area, the bevels inside it.
#include "oscilloscope/borderedpanel.h"

#include <QPainter>

namespace {

// Draws one bevel on the one-pixel ring just inside r; returns what lies inside it.
QRect DrawBevel(QPainter& p, QRect r, BorderedPanel::Bevel bevel, const QPalette& pal)
{
    if (bevel == BorderedPanel::Bevel::None)
        return r;
    const bool raised = bevel == BorderedPanel::Bevel::Raised;
    p.setPen(pal.color(raised ? QPalette::Light : QPalette::Dark));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(raised ? QPalette::Dark : QPalette::Light));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    return r.adjusted(1, 1, -1, -1);
}

}  // namespace

// The bevels belong to the client area and lie under the controls.
class BorderedPanel::BevelClient : public QWidget {
public:
    BevelClient(QWidget* parent, Bevel outer, Bevel inner)
        : QWidget(parent), outer_(outer), inner_(inner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        DrawBevel(p, DrawBevel(p, rect(), outer_, palette()), inner_, palette());
    }

private:
    Bevel outer_;
    Bevel inner_;
};

BorderedPanel::BorderedPanel(QWidget* parent, const QString& name, Bevel outer, Bevel inner,
                             bool singleBorder)
    : QWidget(parent), client_(new BevelClient(this, outer, inner)), singleBorder_(singleBorder)
{
    setObjectName(name);
    client_->setObjectName(name + "Client");
    // Panels are opaque: whatever lies behind one is hidden.
    setAutoFillBackground(true);
}

void BorderedPanel::resizeEvent(QResizeEvent*)
{
    const int border = singleBorder_ ? 1 : 0;
    client_->setGeometry(rect().adjusted(border, border, -border, -border));
}

void BorderedPanel::paintEvent(QPaintEvent*)
{
    if (!singleBorder_)
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
