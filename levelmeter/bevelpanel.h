// bevelpanel : a panel in the toolkit's sense — an opaque area that holds
// other controls, framed by an optional single border and by an outer and an
// inner bevel, each raised, lowered or absent.
#pragma once

#include "shell/bevel.h"

#include <QWidget>

class BevelPanel : public QWidget {
public:
    using Bevel = ::Bevel;

    //  name         : object name, the control's name on its window
    //  outer, inner : the two bevels, one pixel each, outer drawn outside inner
    //  singleBorder : a one-pixel dark line around everything
    BevelPanel(QWidget* parent, const QString& name, Bevel outer,
               Bevel inner = Bevel::None, bool singleBorder = false);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_;
    Bevel inner_;
    bool singleBorder_;
};
