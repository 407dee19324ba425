// SPDX-License-Identifier: GPL-3.0-or-later
// LB00 : the introduction window (TfmExample), the application's main window.
// It shows the title picture and a short description of the laboratory work;
// " Далее >" asks for the admittance quiz, and closing it ends the program
// (the window flow does both).
#pragma once

#include <QMainWindow>

class PictureBox;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

class TfmExample : public QMainWindow {
    Q_OBJECT
public:
    TfmExample();

    // Places the two buttons 70 pixels above the window's lower outer edge.
    void FormActivate();
    // " Далее >" (also Esc): asks for the quiz window.
    void bbRunClick();

signals:
    void nextRequested();
    // The window was closed, by "Выход", its close box or the menu of another window.
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    PictureBox* imName = nullptr;
    QSplitter* Splitter1 = nullptr;
    QPushButton* bbRun = nullptr;
    QPushButton* bbClose = nullptr;
    QPlainTextEdit* mm1 = nullptr;

    void BuildPicture();
    void BuildMemo();
    void BuildButtons(QWidget* client);
    void KeepDesignSizeWhenNormal();
};

