// SPDX-License-Identifier: GPL-3.0-or-later
// menuwindow : the main menu and the close handler of the menu-bearing windows.
#include "widgets/menuwindow.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>

MenuWindow::MenuWindow(QWidget* owner) : QMainWindow(owner) {}

void MenuWindow::FormClose()
{
    emit closed();
}

MenuWindow::MainMenu MenuWindow::AddMainMenu(const char* helpItemName, const char* aboutName,
                                             const MenuHandlers& handlers)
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
    connect(menu.close, &QAction::triggered, this, handlers.close);
    connect(menu.helpItem, &QAction::triggered, this, handlers.help);
    connect(menu.about, &QAction::triggered, this, handlers.about);

    // The captions carry no mnemonic marks, so the keys are set here. The Ф
    // key gives Alt+A where a Latin layout is installed beside the Russian
    // one, and Alt with the letter Ф itself where the Russian layout is alone.
    QMenu* file = menu.file;
    const auto openFile = [this, file] { menuBar()->setActiveAction(file->menuAction()); };
    constexpr auto CyrillicEf = Qt::Key(0x0424);   // "Ф"
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F10), QKeySequence(Qt::ALT | Qt::Key_A),
                                     QKeySequence(Qt::ALT | CyrillicEf)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, openFile);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { emit helpRequested(); });
    return menu;
}

// The handler runs first; then the window is hidden (it is never the main window).
void MenuWindow::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}
