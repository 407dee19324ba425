// SPDX-License-Identifier: GPL-3.0-or-later
// linelist : building the line type list.
#include "widgets/linelist.h"

#include "widgets/accessibility.h"
#include "widgets/describe.h"
#include "widgets/fonts.h"
#include "widgets/place.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>

namespace {

// A wheel turned over a list that does not have the focus does nothing: one
// notch must not choose a line type and start a run (wiping the trace) while
// the student only moves the mouse past.
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus();
    }
};

// Down and Up from the blank item, which stands last, reach the lines: Down
// the first, Up the last; as any arrow key does, the choice is the user's.
class ArrowsFromBlank : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a key press is looked at: other events (a focus change while the
        // list is being destroyed) reach it when it is no longer a QComboBox.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* list = static_cast<QComboBox*>(watched);
        if (list->currentIndex() != LineListBlankItem && list->currentIndex() >= 0)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Down && key != Qt::Key_Up)
            return false;
        const int line = key == Qt::Key_Down ? 0 : LineListBlankItem - 1;
        list->setCurrentIndex(line);
        emit list->activated(line);
        return true;
    }
};

// What the list says after its name: the chosen line, or that none is.
QString Chosen(const QComboBox* list)
{
    const int i = list->currentIndex();
    return i < 0 || i == LineListBlankItem ? QStringLiteral("Линия не выбрана")
                                   : QStringLiteral("Выбрана линия: ") + list->itemText(i);
}

}  // namespace

QComboBox* MakeLineList(QWidget* parent, const char* name, const QRect& place)
{
    auto* list = Place<QComboBox>(parent, name, place);
    NamedList(list);
    for (const char16_t* item : LineListItems)
        list->addItem(QString::fromUtf16(item));
    // The blank item is spoken as what it means.
    list->setItemData(LineListBlankItem, QStringLiteral("не выбрана"), Qt::AccessibleTextRole);
    list->setMaxVisibleItems(4);
    list->setFont(PixelFont("Times New Roman", 11));
    // A plain item delegate: the menu-like one of some styles ignores the item height.
    list->setItemDelegate(new QStyledItemDelegate(list));
    for (int i = 0; i < list->count(); ++i)
        list->setItemData(i, QSize(0, 14), Qt::SizeHintRole);
    QPalette white = list->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    list->setPalette(white);
    const QString purpose = QStringLiteral("Тип линии");
    list->setToolTip(purpose);
    // The hint only repeats the name: the description says what is chosen and
    // what there is to choose. It changes with the choice, so that a screen
    // reader speaks the new line while the list keeps the focus.
    static const QString choices =
        QStringLiteral(". Линия передачи: идеальная, с линейными или с нелинейными искажениями");
    Describe(list, purpose, QStringLiteral("Линия не выбрана") + choices);
    // A label whose buddy it is says what it is for to whatever looks for
    // one; the diagram draws the caption, so this label stays hidden.
    auto* caption = Make<QLabel>(parent, (QByteArray(name) + "Caption").constData(), purpose);
    caption->setBuddy(list);
    caption->hide();
    list->setCurrentIndex(-1);
    // The chosen item is the selected one of the list it drops down, also
    // while that list is closed: a screen reader finds the choice there. Only
    // selected, not made current, which the list's items would report as focus.
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [list](int index) {
        QItemSelectionModel* selection = list->view()->selectionModel();
        const QModelIndex item = list->model()->index(index, list->modelColumn(), list->rootModelIndex());
        selection->select(item, QItemSelectionModel::ClearAndSelect);
        list->setAccessibleDescription(Chosen(list) + choices);
    });
    // Focus by click or Tab only, so that a passing wheel does not take it.
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(new WheelOnlyWithFocus(list));
    list->installEventFilter(new ArrowsFromBlank(list));
    return list;
}
