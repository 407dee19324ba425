// SPDX-License-Identifier: GPL-3.0-or-later
#include "userinput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QTest>

void TypeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Printable ASCII goes through keyClick with a char, from which QTest derives the key
        // code. Any other character is sent with Qt::Key_unknown and carries the character as the
        // event's text.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QString key(c);
        // A high surrogate takes the next code unit with it, so a character outside the basic
        // plane is one key event. A high surrogate at the very end goes alone.
        if (c.isHighSurrogate() && i + 1 < text.size())
            key += text.at(++i);
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, key, Qt::NoModifier);
    }
}

void Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

QString Toggle(QAbstractButton* button, std::mt19937_64& rng)
{
    // The button must have focus first, or the space bar would go to whichever widget holds it.
    if (rng() % 3 == 0) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        return QStringLiteral("space bar");
    }
    Click(button);
    return QStringLiteral("mouse");
}

QString ChooseFromList(QComboBox* list, int item, std::mt19937_64& rng)
{
    // One key moves one item, so one choice raises `activated` at most once.
    const int current = list->currentIndex();
    // For example, with current item 3 of 6, items 0, 5, 4 and 2 are one key away (Home, End,
    // Down, Up), while items 1 and 3 need the drop-down.
    const bool oneKey = item == 0 || item == list->count() - 1 || item == current + 1
                        || (item == current - 1 && current > 0);
    // Even a choice that is one key away is made through the drop-down on half of the random
    // draws.
    if (!oneKey || rng() % 2 == 0) {
        list->showPopup();
        QAbstractItemView* view = list->view();
        view->setCurrentIndex(list->model()->index(item, 0));
        QTest::keyClick(view, Qt::Key_Return);
        return QStringLiteral("dropped down, item %1 with Enter").arg(item);
    }
    list->setFocus(Qt::MouseFocusReason);
    Qt::Key key = Qt::Key_Down;
    // Down and Up are tested before Home and End. So with current item 1, item 0 is reached with
    // Up.
    if (item == current + 1)
        key = Qt::Key_Down;
    else if (item == current - 1)
        key = Qt::Key_Up;
    else
        key = item == 0 ? Qt::Key_Home : Qt::Key_End;
    QTest::keyClick(list, key);
    return QStringLiteral("key %1 to item %2").arg(QKeySequence(key).toString()).arg(item);
}
