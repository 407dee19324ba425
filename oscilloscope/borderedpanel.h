// borderedpanel : a panel in the toolkit's sense — an opaque area framed by an
// optional one-pixel single border and by an outer and an inner bevel. The
// controls it holds go on its client area, inside the border, so that their
// positions count from the client's top-left corner as the window's design says.
#pragma once

#include "shell/bevel.h"

#include <QWidget>

class BorderedPanel : public QWidget {
public:
    using Bevel = ::Bevel;

    //  name         : object name, the panel's name on its window
    //  outer, inner : the two one-pixel bevels, outer drawn outside inner
    //  singleBorder : a dark one-pixel line around everything
    BorderedPanel(QWidget* parent, const QString& name, Bevel outer, Bevel inner,
                  bool singleBorder);

    // Where the panel's controls go: the panel inside its single border.
    QWidget* Client() const { return client_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class BevelClient;
    QWidget* client_;
    bool singleBorder_;
};
