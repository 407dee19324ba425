// SPDX-License-Identifier: GPL-3.0-or-later
// panel : a panel in the toolkit's sense — an opaque area that holds other
// controls, framed by an optional one-pixel single border and by an outer and
// an inner bevel, each raised, lowered or absent. The one panel of every window.
#pragma once

#include "widgets/bevel.h"

#include <QWidget>

class Panel : public QWidget {
public:
    struct Frame {
        Bevel outer = Bevel::None;   // one pixel, drawn outside inner
        Bevel inner = Bevel::None;
        bool singleBorder = false;   // a dark one-pixel line around everything
    };
    Panel(const Frame& frame, QWidget* parent);

    // The parent for the panel's controls, as in the toolkit: their positions
    // count from the client area, the corner inside the single border. A
    // panel without that border is its own client area.
    QWidget* Client() const { return client_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Frame frame_;
    QWidget* client_;
};
