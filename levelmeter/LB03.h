// SPDX-License-Identifier: GPL-3.0-or-later
// LB03 : the level meter window (TfmExample3) — the block diagram with the
// measurement's switches, line type and timing placed on it, and the meter
// "ИЗМЕРИТЕЛЬ УРОВНЯ" that shows the level at channel 2's output. Its steps to
// other windows are signals that the window flow answers.
#pragma once

#include "engine/runs.h"
#include "engine/runsink.h"

#include "widgets/menuwindow.h"
#include "widgets/runprogress.h"

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Panel;

class TfmExample3 : public MenuWindow, public RunSink {
    Q_OBJECT
public:
    // owner: the oscilloscope window, which creates this one on first demand.
    // The window is maximized when first shown.
    explicit TfmExample3(QWidget* owner);

    // The settings of the last measurement, once: true when one was made
    // since the last call (the test points then hold its signals).
    bool TakeMeasuredRun(LevelSettings& settings);

    // RunSink: the measurement of cb4Click reports here.
    void Rejected(const std::string& message) override;
    void Started() override;
    void Progress(int position) override;
    void Finished() override;

public slots:
    // Layout on the outer width; line type back to the blank item, switches off.
    void FormShow();
    // One measurement from the controls' settings; the reading goes to edOutput.
    void cb4Click();
    // "< Назад": asks for the oscilloscope window again.
    void bbBack03Click();
    // "Файл" → "Выход": the program is to end.
    void mnuCloseClick();
    void Help3Click();
    void Abtor3Click();

signals:
    void backRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int MeterWidth = 300;   // Panel5, centred on the outer width

    void BuildMenu();
    void BuildMeter(QWidget* meterArea);
    void BuildDiagram(QWidget* diagramBar);
    void BuildButtons(QWidget* buttonBar);
    void SetTabOrder();
    LevelSettings Settings() const;
    void Announce(const QString& said);
    void ReadingMayBeStale();

    Panel* Panel3 = nullptr;
    Panel* Panel5 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edOutput = nullptr;
    QProgressBar* PBar3 = nullptr;
    RunProgress progress;   // shown on PBar3
    QPushButton* bbStart3 = nullptr;

    Panel* Panel6 = nullptr;
    QLabel* imSxema = nullptr;
    QCheckBox* cb1 = nullptr;
    QCheckBox* cb2 = nullptr;
    QCheckBox* cb3 = nullptr;
    QComboBox* bLiniy3 = nullptr;
    QCheckBox* cbox3 = nullptr;

    QPushButton* bbBack03 = nullptr;
    QPushButton* bbClose03 = nullptr;

    // The last measurement, for announcing its reading and noticing when
    // the switches no longer match it.
    std::optional<LevelSettings> measured;
    std::string reading;
    bool handedOver = true;
};
