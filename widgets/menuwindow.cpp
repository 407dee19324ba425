// menuwindow : the main menu and the close handler of the menu-bearing windows.
#include "widgets/menuwindow.h"

#include <QCloseEvent>
#include <QMenuBar>

MenuWindow::MenuWindow(QWidget* owner) : QMainWindow(owner) {}

void MenuWindow::FormClose()
{
    emit closed();
}

MenuWindow::MainMenu MenuWindow::AddMainMenu(const char* helpItemName, const char* aboutName)
{
    MainMenu menu{};
    menu.file = menuBar()->addMenu(QStringLiteral("Файл"));
    menu.file->setObjectName(QStringLiteral("N1"));
    menu.close = menu.file->addAction(QStringLiteral("Выход"));
    menu.close->setObjectName(QStringLiteral("mnuClose"));
    menu.help = menuBar()->addMenu(QStringLiteral("?"));
    menu.help->setObjectName(QStringLiteral("N2"));
    menu.helpItem = menu.help->addAction(QStringLiteral("Справка"));
    menu.helpItem->setObjectName(QString::fromLatin1(helpItemName));
    menu.about = menu.help->addAction(QStringLiteral("О программе"));
    menu.about->setObjectName(QString::fromLatin1(aboutName));
    return menu;
}

// The handler runs first; then the window is hidden (it is never the main window).
void MenuWindow::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}
