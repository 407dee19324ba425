// buttons : close-kind buttons and the main menu.
#include "widgets/buttons.h"

#include "widgets/place.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

QPushButton* MakeCloseButton(QWidget* parent, const char* name, const QString& caption,
                             const QRect& place)
{
    auto* button = Place<QPushButton>(parent, name, place,
                                      parent->style()->standardIcon(QStyle::SP_DialogCloseButton),
                                      caption);
    // The click closes the top-level window that holds parent, not parent itself, so a button on
    // an inner panel still closes the whole window.
    QObject::connect(button, &QPushButton::clicked, parent->window(), &QWidget::close);
    return button;
}

MainMenu AddMainMenu(QMainWindow* window, const char* helpItemName, const char* aboutName)
{
    MainMenu menu{};
    menu.file = window->menuBar()->addMenu(QStringLiteral("Файл"));
    // The menus and the exit item get the same object names in every window, while the two help
    // items take the names the caller passes.
    menu.file->setObjectName(QStringLiteral("N1"));
    menu.close = menu.file->addAction(QStringLiteral("Выход"));
    menu.close->setObjectName(QStringLiteral("mnuClose"));
    menu.help = window->menuBar()->addMenu(QStringLiteral("?"));
    menu.help->setObjectName(QStringLiteral("N2"));
    menu.helpItem = menu.help->addAction(QStringLiteral("Справка"));
    // The caller's names are read as Latin-1, byte for byte.
    menu.helpItem->setObjectName(QString::fromLatin1(helpItemName));
    menu.about = menu.help->addAction(QStringLiteral("О программе"));
    menu.about->setObjectName(QString::fromLatin1(aboutName));
    return menu;
}
