// SPDX-License-Identifier: GPL-3.0-or-later
// walker : a long seeded random walk of user actions through the program's
// real windows — the introduction, the quiz, then back and forth between the
// oscilloscope and the level meter with help and About on the way — checked
// after every step. The same seed and step count replay the same walk.
#pragma once

#include "enginesnapshot.h"
#include "f1texts.h"
#include "leveltable.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class Sandbox;
class TfmExample2;
class TfmExample3;
class WindowFlow;

class Walker {
public:
    Walker(std::uint64_t seed, int steps, Sandbox& sandbox);
    ~Walker();

    // Walks; empty when every check held, otherwise the failure with the seed,
    // the step, its action and the actions before it.
    QString Run();
    // What the walk did: runs, refusals, measurements, side windows.
    QString Summary() const;

private:
    enum class Front { Oscilloscope, LevelMeter };
    struct Action {
        const char* name;
        int weight;
        std::function<bool()> possible;
        std::function<void()> take;
    };

    // --- walker.cpp: start, the loop, the end ---
    void StartProgram();
    void PassTheQuiz();
    void BuildActions();
    const Action& PickAction();
    bool CloseEndsProgram();
    void Log(const QString& detail);
    // Keeps the seed, step and action where a crash handler can write them.
    void NoteStep();
    void Count(const char* what) { ++counts_[what]; }
    QString Report(int step, const QString& what) const;
    int Below(int n);

    // --- walkchecks.cpp: after every step ---
    void Check();
    void Expect(bool condition, const QString& what);
    bool Answers();
    void CheckWindows();
    void CheckBuffers();
    void CheckMessages();
    void CheckScreen();
    void CheckLevelReading();
    void CheckDisk();
    bool IsProgramText(const QString& message) const;

    // --- oscilloscopeactions.cpp ---
    void AddOscilloscopeActions();
    void TypeF1();
    void EraseF1();
    void ChooseLine();
    // Chooses item of a line list as a user does; true when the list raised
    // its user signal exactly once. Shared by both instruments.
    bool PickLine(QComboBox* list, int item);
    void ClickTiming();
    void RunAndCheck(const std::function<bool()>& userAction);
    void CheckRunOutcome(const QString& refusal, bool computed, const QString& text);
    void ClickTestPoint();
    void MoveScale();
    void ResetF1();
    void GoToLevelMeter(bool byEnter);
    TfmExample2* Oscilloscope() const;

    // --- levelmeteractions.cpp ---
    void AddLevelMeterActions();
    void ClickSwitch();
    void ClickLevelTiming();
    void ChooseLevelLine();
    void Measure();
    void MeasureAndCheck(const std::function<bool()>& userAction);
    void GoBack();
    void TypeIntoMeter();
    void CheckShownSettings();
    LevelSettings ShownSettings() const;
    TfmExample3* LevelMeter() const;

    // --- sidewindowactions.cpp ---
    void AddSideWindowActions();
    void OpenHelp();
    void OpenAbout();
    void ChangeHelpFile();
    void CloseHelp();
    void CloseAbout();
    void ResizeFront();
    QAction* FrontAction(const char* oscilloscopeName, const char* levelMeterName) const;

    // The control of that object name in window; a missing one ends the test.
    template <class T>
    static T* Find(QWidget* window, const char* name)
    {
        T* child = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        if (!child)
            qFatal("the walk found no control %s", name);
        return child;
    }

    std::uint64_t seed_;
    int steps_;
    Sandbox& sandbox_;
    std::mt19937_64 rng_;
    QChar decimalPoint_;
    bool trace_ = false;

    std::vector<Action> actions_;
    QStringList log_;            // the recent steps, for the report
    int step_ = 0;
    const char* action_ = "start";
    QString failure_;

    // What the user should see.
    Front front_ = Front::Oscilloscope;
    bool helpShown_ = false;
    bool aboutShown_ = false;
    bool levelMeterSeen_ = false;
    int helpFileVariant_ = -1;   // -1: no help file
    QString helpMarker_;         // text the help file's reading must show
    F1Kind entryKind_ = F1Kind::Unknown;
    QString levelReading_;       // what the meter shows
    QStringList messages_;       // every message shown, in order
    QStringList expectedMessages_;
    qsizetype messagesChecked_ = 0;
    QStringList disk_;

    std::unique_ptr<WindowFlow> flow_;   // the program's windows, from StartProgram on
    LevelTable levels_;
    std::map<QString, int> counts_;   // what the walk did, for its summary
};
