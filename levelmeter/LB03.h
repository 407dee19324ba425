// LB03 : the level meter window (TfmExample3).
#pragma once

#include <QMainWindow>

class TfmExample3 : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmExample3(QWidget* owner);
};

extern TfmExample3* fmExample3;
