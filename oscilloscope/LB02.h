// SPDX-License-Identifier: GPL-3.0-or-later
// LB02 : the oscilloscope window (TfmExample2) — the block diagram with its
// fifteen test points, the f1 entry, the line type and receiver timing, and
// the screen on which a test point's waveform is drawn at the chosen scales.
// The window starts the oscilloscope run and follows it as its RunSink; its
// steps to other windows are signals that the window flow answers.
#pragma once

#include "engine/real.h"
#include "engine/runs.h"
#include "engine/runsink.h"
#include "engine/tracetext.h"
#include "engine/waveform.h"
#include "oscilloscope/tracescreen.h"

#include "widgets/menuwindow.h"
#include "widgets/runprogress.h"

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QStyle;
class Panel;

class TfmExample2 : public MenuWindow, public RunSink {
    Q_OBJECT
public:
    // What the screen says to a screen reader while it shows no trace; with
    // a trace, the trace in words (DescribeTrace).
    static constexpr const char* ScreenDescription =
        "Осциллограмма выбранной контрольной точки на масштабной сетке";

    // owner: the quiz window, which creates this one on first demand.
    explicit TfmExample2(QWidget* owner);

    // Clears the selection of all fifteen test points; raises no click, so
    // the screen keeps what it shows.
    void RefreshPoint();

    // The buffers now hold the level meter's measurement with these
    // settings, until the next run of this window or its reset: the trace's
    // words name that run.
    void ShowsLevelMeterRun(const LevelSettings& settings);

    // The screen: graticule, and the graticule with a trace.
    void Setka();
    void DrawTrace(const Waveform& w, int start);
    const TraceScreen& Screen() const { return screen_; }

    // Height of the whole screen, for the trace's baseline: the window's
    // screen unless a source is set (tests set one).
    void SetScreenHeightSource(std::function<int()> source);

    // RunSink: the run of bLiniyChange reports here.
    void Rejected(const std::string& message) override;
    void Started() override;
    void Progress(int position) override;
    void Finished() override;

public slots:
    // Draws the first selected test point; nothing when none is selected.
    void bbStartClick();
    // The reset: bare screen, empty f1 entry, blank line type, zero buffers.
    void bbClearClick();
    void edInput02Change();
    // Sets the timing caption and runs the simulation with the entry's f1.
    void bLiniyChange();
    // "Далее >": asks for the level meter window.
    void bbRun02Click();
    void mnuCloseClick();
    void menHelp1Click();
    void menHelp2Click();

signals:
    void nextRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Enter presses "Далее >" wherever the focused control leaves it unused.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // GroupBox1 and GroupBox2 are square, beside the screen panel's right edge.
    static constexpr int ScaleBoxWidth = 180;
    static constexpr int ScaleBoxSize = 120;
    static constexpr int ScreenPanelRight = 602;

    void FormShow();
    void FormResize();
    void PlaceBars();
    void PlaceScaleBoxes();

    void BuildMenu();
    void BuildScreenArea(QWidget* area);
    QGroupBox* BuildAmplitudeBox(QWidget* area);
    QGroupBox* BuildTimeBox(QWidget* area);
    void BuildFrequencyBar(QWidget* bar);
    void BuildDiagram(QWidget* panel7);
    void BuildTestPoints(QWidget* panel7, QStyle* small);
    void BuildButtons(QWidget* bar);
    void SetTabOrder();
    int DisplayHeight() const;
    void ShowScreen();
    TraceView ShownView(int testPoint) const;
    void SayWhatTheScreenShows(int testPoint);
    // The measuring cursor (LB02cursor.cpp).
    bool CursorKey(QKeyEvent* key);
    void SpeakCursor();
    void DrawCursors(QImage& image) const;
    bool TestPointKey(int from, QKeyEvent* key);

    TraceScreen screen_;
    std::function<int()> screenHeightSource_;
    // The test point whose trace the screen shows (0: a bare graticule), how
    // it is drawn, its words, and the measuring cursor's sample and the
    // second cursor's (−1: none).
    int shownPoint = 0;
    TraceView shownView;   // how it was drawn: the scales may have moved since
    QString shownText;
    int cursorAt = 0;
    int cursorReference = -1;

    Panel* Panel3 = nullptr;
    Panel* Panel4 = nullptr;
    QLabel* pb1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QSlider* tbAmpl = nullptr;
    QSlider* tbTime = nullptr;

    Panel* Panel2 = nullptr;
    QLabel* lbOutput02 = nullptr;
    QLineEdit* edInput02 = nullptr;
    QProgressBar* pBar = nullptr;
    RunProgress progress;   // shown on pBar

    Panel* Panel5 = nullptr;
    Panel* Panel7 = nullptr;
    QLabel* imSxema = nullptr;
    QButtonGroup* testPoints = nullptr;
    // rb1, rb2, rb4, rb5, rb6, rb7, rb9, rb10, rb11, rb12, rb13, rb15, rb16,
    // rb17, rb19: test points 1 .. 15 in order.
    std::array<QRadioButton*, TestPointCount> rb{};
    // What each button says while it is not chosen (empty: its hint).
    std::array<QString, TestPointCount> testPointDescription;
    // The level meter's run the buffers hold, when they hold one.
    std::optional<LevelSettings> meterRun;
    // The buffers the runs write and the screen draws: the program's own,
    // which the level meter writes too.
    TestPoints& buffers = ProgramTestPoints();
    QComboBox* bLiniy = nullptr;
    QCheckBox* cbox1 = nullptr;

    Panel* Panel1 = nullptr;
    QPushButton* bbClear = nullptr;
    QPushButton* bbRun02 = nullptr;
    QPushButton* bbClose02 = nullptr;
};
