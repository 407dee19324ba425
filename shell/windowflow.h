// SPDX-License-Identifier: GPL-3.0-or-later
// windowflow : the flow between the program's windows. It creates each window
// on first demand with its owner, holds the one instance of each, answers the
// windows' requests (on, back, help, About, exit) and runs the close chain by
// which closing any window of the main flow ends the program.
#pragma once

#include "lab/flow.h"

#include <QObject>
#include <QPointer>

class MenuWindow;
class QWidget;
class TAboutBox;
class TfmExample;
class TfmExample1;
class TfmExample2;
class TfmExample3;
class TfmExample4;

class WindowFlow : public QObject {
    Q_OBJECT
public:
    WindowFlow();
    // Destroys the introduction window, and with it, through their owners,
    // every other window.
    ~WindowFlow() override;

    // Start-up: the introduction window, the application's main window, shown maximized.
    void Start();

    // The windows, each empty until it is first created; they are never
    // replaced. Owners: the introduction window owns the quiz window, which
    // owns the oscilloscope, the help viewer and the About box; the
    // oscilloscope owns the level meter.
    TfmExample* fmExample() const;
    TfmExample1* fmExample1() const;
    TfmExample2* fmExample2() const;
    TfmExample3* fmExample3() const;
    TfmExample4* fmExample4() const;
    TAboutBox* AboutBox() const;

    // "?" → "Справка" of every menu: reports a missing help file, or shows the
    // help viewer with the file read afresh.
    void ShowHelp();
    // "?" → "О программе" of every menu: shows the About box, modeless.
    void ShowAbout();

private:
    // A window's request, answered by the step the lab's flow names.
    void Follow(lab::Window from, lab::Request request);
    // The steps of the flow.
    void OpenQuiz();
    void OpenOscilloscope();
    void OpenLevelMeter();
    void BackToOscilloscope();
    void CloseIntroduction();
    void EndProgram();

    // The window in instance, created with its owner and wired to the flow
    // if it does not exist yet.
    template <class Window>
    Window* OnFirstDemand(QPointer<Window>& instance, QWidget* owner);
    void WireMenu(MenuWindow* window, QWidget* before);
    void Wire(TfmExample1* quiz);
    void Wire(TfmExample2* oscilloscope);
    void Wire(TfmExample3* levelMeter);
    // The side windows ask the flow for nothing.
    void Wire(TfmExample4*) {}
    void Wire(TAboutBox*) {}

    // Guarded: a window destroyed with its owner reads as empty.
    QPointer<TfmExample> fmExample_;
    QPointer<TfmExample1> fmExample1_;
    QPointer<TfmExample2> fmExample2_;
    QPointer<TfmExample3> fmExample3_;
    QPointer<TfmExample4> fmExample4_;
    QPointer<TAboutBox> AboutBox_;
};
