// SPDX-License-Identifier: GPL-3.0-or-later
// LB01 : the admittance quiz window (TfmExample1): five questions, scored once;
// a pass (or the hidden panel) asks for the oscilloscope. The window flow
// owns the help viewer and the About box under this window.
#pragma once

#include "lab/quiz.h"
#include "widgets/menuwindow.h"

#include <cstdint>

class QAction;
class Panel;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class RadioGroup;

// The quiz score: set to 0 whenever the quiz window is shown, changed only by scoring.
extern std::int32_t quizScore;

class TfmExample1 : public MenuWindow {
    Q_OBJECT
public:
    explicit TfmExample1(QWidget* owner);

    // Asks for the oscilloscope window (pass, or the hidden panel).
    void bbRun01Click();

    // Puts "Выход" (bbClose01) at x in the bottom panel, where the window
    // flow asks for it.
    void PlaceCloseButton(int x);

    void FormShow();
    void FormResize();
    void Button1Click();
    void PAROLDblClick();
    void mnuCloseClick();
    void Help01Click();
    void AvtorClick();

signals:
    void nextRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* mnuClose = nullptr;
    QAction* Help01 = nullptr;
    QAction* Avtor = nullptr;
    Panel* Panel2 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QGroupBox* gb1 = nullptr;
    QGroupBox* gb2 = nullptr;
    QGroupBox* gb3 = nullptr;
    QGroupBox* gb4 = nullptr;
    QGroupBox* gb5 = nullptr;
    RadioGroup* otv1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QListWidget* Otv2 = nullptr;
    RadioGroup* otv3 = nullptr;
    RadioGroup* otv4 = nullptr;
    RadioGroup* otv5 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;  // its "Tag" property is 1 once the answers are scored
    quiz::Attempt attempt;            // the visit's one scoring
    Panel* PAROL = nullptr;
    Panel* Panel1 = nullptr;
    QPushButton* bbClose01 = nullptr;

    void BuildMenu();
    QWidget* BuildQuestions();
    void BuildQuestion1(QWidget* box);
    void BuildQuestion2(QWidget* box);
    void BuildQuestion3(QWidget* box);
    void BuildQuestion4(QWidget* box);
    void BuildQuestion5(QWidget* box);
    void BuildBottomPanel();
    quiz::Answers CurrentAnswers() const;
};
