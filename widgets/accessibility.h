// SPDX-License-Identifier: GPL-3.0-or-later
// accessibility : what a screen reader gets where the toolkit's own answer is
// wrong for this program. Each function marks a control when it is built; the
// marked control's accessible interface (made on first demand) then says:
//  - AnnounceAs: the role given (a plain top-level widget is otherwise a "filler");
//  - HideFromScreenReader: nothing showing, no name (a panel that must not be
//    found by reading);
//  - UnnamedPane: a pane without a name (a box whose caption its contents say);
//  - ReadOnlyField: a read-only one-line entry that is read only, not editable;
//  - the line list (MakeLineList) is named by what it is for, and its value is
//    the chosen item's spoken text, not its name;
//  - the tick list (CheckListItems) has items that are check boxes, checked,
//    focused only while the list has the focus, and disabled and hidden with it.
#pragma once

#include <QAccessible>

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

void AnnounceAs(QWidget* widget, QAccessible::Role role);
void HideFromScreenReader(QWidget* widget);
void UnnamedPane(QWidget* widget);
void ReadOnlyField(QLineEdit* field);
void NamedList(QComboBox* list);
void CheckListItems(QListWidget* list);

// Sends the toolkit's alert event for a window that has just been shown, so
// that a screen reader speaks it at once (the message box).
void AnnounceAlert(QWidget* window);
