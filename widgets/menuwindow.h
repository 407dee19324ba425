// SPDX-License-Identifier: GPL-3.0-or-later
// menuwindow : a window of the main flow that has the main menu — the quiz,
// the oscilloscope and the level meter. Its menu commands and its closing are
// requests that the window flow answers; the window itself opens and closes
// no other window. The menu opens from the keyboard: F10 or Alt+Ф (with the
// Russian layout alone, or as Alt+A beside a Latin one) opens "Файл"; F1 asks for the help, as "Справка" does.
#pragma once

#include <QMainWindow>

#include <functional>

class QAction;
class QMenu;

class MenuWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MenuWindow(QWidget* owner);

    // The close handler: the window is being closed, by whatever means (its
    // "Выход" button, its close box, or the flow's close chain).
    void FormClose();

signals:
    void exitRequested();    // "Файл" → "Выход"
    void helpRequested();    // "?" → "Справка"
    void aboutRequested();   // "?" → "О программе"
    void closed();           // FormClose ran

protected:
    // The main menu: "Файл" (N1) with "Выход" (mnuClose), and "?" (N2) with
    // "Справка" and "О программе", named as each window names them, each
    // item calling the window's own handler.
    struct MainMenu {
        QMenu* file;
        QMenu* help;
        QAction* close;
        QAction* helpItem;
        QAction* about;
    };
    struct MenuHandlers {
        std::function<void()> close;
        std::function<void()> help;
        std::function<void()> about;
    };
    MainMenu AddMainMenu(const char* helpItemName, const char* aboutName, const MenuHandlers& handlers);

    void closeEvent(QCloseEvent* event) override;
};
