// LB02 : the oscilloscope window (TfmExample2).
#pragma once

#include "engine/real.h"

#include <QMainWindow>

#include <cstdint>

class TfmExample2 : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmExample2(QWidget* owner);

    // Clears the selection of all fifteen test points.
    void RefreshPoint();

    // Truncation toward zero, for layout and drawing.
    static std::int32_t Y(Real x);
};

extern TfmExample2* fmExample2;
