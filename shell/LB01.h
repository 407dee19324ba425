// LB01 : the admittance quiz window (TfmExample1), which also hosts the help
// and About commands that every menu-bearing window calls.
#pragma once

#include <QMainWindow>

class TfmExample1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmExample1(QWidget* owner);

    // "?" → "Справка" / "О программе" of the quiz, oscilloscope and level meter.
    void ShowHelp(QObject* sender);
    void ShowAbout(QObject* sender);

    // Opens the oscilloscope window (pass, or the hidden panel).
    void bbRun01Click(QObject* sender);
};

extern TfmExample1* fmExample1;
