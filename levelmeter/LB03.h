// LB03 : the level meter window (TfmExample3) — the block diagram with the
// measurement's switches, line type and timing placed on it, and the meter
// "ИЗМЕРИТЕЛЬ УРОВНЯ" that shows the level at channel 2's output.
#pragma once

#include "engine/runsink.h"

#include <QMainWindow>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class BevelPanel;

class TfmExample3 : public QMainWindow, private RunSink {
    Q_OBJECT
public:
    // owner: the oscilloscope window, which creates this one on first demand.
    // The window is maximized when first shown.
    explicit TfmExample3(QWidget* owner);

public slots:
    // Layout on the outer width; line type back to the blank item, switches off.
    void FormShow();
    // One measurement from the controls' settings; the reading goes to edOutput.
    void cb4Click();
    // Back to the oscilloscope window, with no test point selected.
    void bbBack03Click();
    // "Файл" → "Выход": closes the introduction window, which ends the program.
    void mnuCloseClick();
    void Help3Click();
    void Abtor3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // FormClose: closing this window closes the oscilloscope window (close chain).
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildMeter(QWidget* panel4);
    void BuildDiagram(QWidget* panel2);
    void BuildButtons(QWidget* panel1);
    void SetTabOrder();

    // RunSink: how the measurement reports its progress to the window.
    void Rejected(const std::string& message) override;
    void Started() override;
    void Progress(int position) override;
    void Finished() override;

    QMenu* N1 = nullptr;
    QMenu* N2 = nullptr;
    QAction* mnuClose = nullptr;
    QAction* Help3 = nullptr;
    QAction* Abtor3 = nullptr;

    BevelPanel* Panel3 = nullptr;
    BevelPanel* Panel5 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edOutput = nullptr;
    QProgressBar* PBar3 = nullptr;
    QPushButton* bbStart3 = nullptr;

    BevelPanel* Panel6 = nullptr;
    QLabel* imSxema = nullptr;
    QCheckBox* cb1 = nullptr;
    QCheckBox* cb2 = nullptr;
    QCheckBox* cb3 = nullptr;
    QComboBox* bLiniy3 = nullptr;
    QCheckBox* cbox3 = nullptr;

    QPushButton* bbBack03 = nullptr;
    QPushButton* bbClose03 = nullptr;
};

extern TfmExample3* fmExample3;
