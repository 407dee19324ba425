// SPDX-License-Identifier: GPL-3.0-or-later
// accessibility : the accessible interfaces of the marked controls, made by one
// factory that the toolkit asks before its own.
#include "widgets/accessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace {

// Which interface a marked control gets; the role for AnnounceAs.
constexpr char KindProperty[] = "lorvenAccessible";
constexpr char RoleProperty[] = "lorvenAccessibleRole";
enum class Kind { Role = 1, Hidden, ReadOnlyField, NamedList, CheckList, UnnamedPane };

class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
};

// A container whose caption its contents already say: a pane without a name.
class UnnamedPaneAccessible : public QAccessibleWidget {
public:
    explicit UnnamedPaneAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Pane) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
};

// Nothing to read and nothing showing.
class HiddenAccessible : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Pane) {}
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

// A read-only entry: its text is there to be read, not edited. The text
// reaches a screen reader through the text interface, as an entry's does.
class ReadOnlyFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyFieldAccessible(QLineEdit* w) : QAccessibleWidget(w, QAccessible::EditableText) {}
    QLineEdit* field() const { return static_cast<QLineEdit*>(object()); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? field()->text() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface, over the entry's text; no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return field()->text().mid(start, end - start); }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }
};

// The line list: named by its purpose; its value is the chosen item's spoken
// text (the blank item's is "не выбрана"), also as its text, which a screen
// reader reads as what a list shows; its one child is the list it drops down.
class NamedListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NamedListAccessible(QComboBox* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}
    QComboBox* list() const { return static_cast<QComboBox*>(object()); }

    QString Value() const
    {
        const int i = list()->currentIndex();
        if (i < 0)
            return QStringLiteral("не выбрана");
        const QString spoken = list()->itemData(i, Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? list()->itemText(i) : spoken;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Value() : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // QAccessibleTextInterface, over the value; no caret, no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return Value().mid(start, end - start); }
    int characterCount() const override { return int(Value().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }
};

// One tick item of a check list: a check box, checked as ticked, focused only
// while the list has the focus and the item is current, disabled with the
// list, showing only while the list is.
class CheckItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CheckItemAccessible(QListWidget* list, int row) : list_(list), row_(row) {}

    bool isValid() const override { return list_ && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? Item()->text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = list_->visualItemRect(Item());
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    // A check box, so that the tick is heard as one: the bridge to the
    // desktop's screen readers passes no "checkable" state of a list item on.
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.checkable = true;
        s.checked = Item()->checkState() == Qt::Checked;
        s.focusable = list_->isEnabled();
        s.focused = list_->hasFocus() && list_->currentRow() == row_;
        s.disabled = !list_->isEnabled();
        s.invisible = !list_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override
    {
        if (action == toggleAction() && isValid() && list_->isEnabled())
            Item()->setCheckState(Item()->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QListWidgetItem* Item() const { return list_->item(row_); }

    QPointer<QListWidget> list_;
    int row_;
};

// The check list: its children are its items, and nothing else of the view.
class CheckListAccessible : public QAccessibleWidget {
public:
    explicit CheckListAccessible(QListWidget* w) : QAccessibleWidget(w, QAccessible::List) {}
    ~CheckListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(items_))
            QAccessible::deleteAccessibleInterface(id);
    }
    QListWidget* list() const { return static_cast<QListWidget*>(object()); }

    int childCount() const override { return list()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= list()->count())
            return nullptr;
        if (!items_.contains(index))
            items_.insert(index, QAccessible::registerAccessibleInterface(new CheckItemAccessible(list(), index)));
        return QAccessible::accessibleInterface(items_.value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto i = items_.cbegin(); i != items_.cend(); ++i)
            if (QAccessible::accessibleInterface(i.value()) == child)
                return i.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QListWidgetItem* item = list()->itemAt(at);
        return item ? child(list()->row(item)) : nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> items_;
};

// While a menu is open, the window behind it reports focus moving among its
// controls (its menu bar hands the focus back as a menu opens): a screen
// reader would read them over the menu. Those reports are not passed on;
// every other one goes to the screen reader as before.
void QuietBehindOpenMenus(QAccessibleEvent* event)
{
    QWidget* popup = QApplication::activePopupWidget();
    if (event->type() == QAccessible::Focus && qobject_cast<QMenu*>(popup)) {
        QObject* source = event->object();
        const bool ofAMenu = qobject_cast<QMenu*>(source) || qobject_cast<QMenuBar*>(source);
        if (!ofAMenu)
            return;
    }
    // Passed on as the toolkit does without a handler of its own.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(QuietBehindOpenMenus);
}

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    switch (Kind(w->property(KindProperty).toInt())) {
    case Kind::Role:
        return new RoleAccessible(w, QAccessible::Role(w->property(RoleProperty).toInt()));
    case Kind::Hidden:
        return new HiddenAccessible(w);
    case Kind::UnnamedPane:
        return new UnnamedPaneAccessible(w);
    case Kind::ReadOnlyField:
        if (auto* field = qobject_cast<QLineEdit*>(w))
            return new ReadOnlyFieldAccessible(field);
        break;
    case Kind::NamedList:
        if (auto* list = qobject_cast<QComboBox*>(w))
            return new NamedListAccessible(list);
        break;
    case Kind::CheckList:
        if (auto* list = qobject_cast<QListWidget*>(w))
            return new CheckListAccessible(list);
        break;
    }
    return nullptr;
}

// Marks w; an interface the toolkit made for it before is dropped, so that
// the next is the marked one.
void Mark(QWidget* w, Kind kind)
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        QAccessible::installUpdateHandler(QuietBehindOpenMenus);
        return true;
    }();
    Q_UNUSED(installed);
    w->setProperty(KindProperty, int(kind));
    // The toolkit makes and keeps one whenever the control reports a change
    // (a group box its caption, as it is built), listened to or not.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

}  // namespace

void AnnounceAs(QWidget* widget, QAccessible::Role role)
{
    widget->setProperty(RoleProperty, int(role));
    Mark(widget, Kind::Role);
}

void UnnamedPane(QWidget* widget)
{
    Mark(widget, Kind::UnnamedPane);
}

void HideFromScreenReader(QWidget* widget)
{
    Mark(widget, Kind::Hidden);
}

void ReadOnlyField(QLineEdit* field)
{
    Mark(field, Kind::ReadOnlyField);
}

void NamedList(QComboBox* list)
{
    Mark(list, Kind::NamedList);
}

// Tabbed to, the list reports its own focus after its current item's: the
// item's is sent once more after it, so that a screen reader ends on the
// item, not on the list's name.
class ItemFocusLast : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* list = static_cast<QListWidget*>(watched);
            QMetaObject::invokeMethod(
                list,
                [list] {
                    if (!list->hasFocus() || list->currentRow() < 0)
                        return;
                    QAccessibleEvent focus(list, QAccessible::Focus);
                    focus.setChild(list->currentRow());
                    QAccessible::updateAccessibility(&focus);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

void CheckListItems(QListWidget* list)
{
    Mark(list, Kind::CheckList);
    list->installEventFilter(new ItemFocusLast(list));
    // A tick changed by key or click is announced as the item's new state.
    QObject::connect(list, &QListWidget::itemChanged, list, [list](QListWidgetItem* item) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(list, changed);
        event.setChild(list->row(item));
        QAccessible::updateAccessibility(&event);
    });
}

void AnnounceAlert(QWidget* window)
{
    QAccessibleEvent event(window, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
