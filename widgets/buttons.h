// buttons : the buttons of the close kind and the main menu that the quiz,
// oscilloscope and level meter windows share.
#pragma once

#include <QRect>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QPushButton;
class QWidget;

// A button of the close kind: the stock close picture, and a click closes the
// window that holds it, as its title bar's close box does.
QPushButton* MakeCloseButton(QWidget* parent, const char* name, const QString& caption,
                             const QRect& place);

// The main menu: "Файл" (N1) with "Выход" (mnuClose), and "?" (N2) with
// "Справка" and "О программе", named as each window names them.
struct MainMenu {
    QMenu* file;
    QMenu* help;
    QAction* close;
    QAction* helpItem;
    QAction* about;
};
MainMenu AddMainMenu(QMainWindow* window, const char* helpItemName, const char* aboutName);
