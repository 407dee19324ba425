// borderedpanel : the border outside the client area, the bevels inside it.
#include "oscilloscope/borderedpanel.h"

#include <QPainter>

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
