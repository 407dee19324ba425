// LB00 : the introduction window (TfmExample), the application's main window.
#pragma once

#include <QMainWindow>

class TfmExample : public QMainWindow {
    Q_OBJECT
public:
    TfmExample();
};

extern TfmExample* fmExample;
