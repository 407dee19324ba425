// SPDX-License-Identifier: GPL-3.0-or-later
// userinput : the user's hands — typing any text (beyond the Latin-1 that
// QTest::keyClicks types), clicks, and choosing from a drop-down list the way
// a person does, so that the list raises its user signal `activated`.
#pragma once

#include <QString>

#include <random>

class QAbstractButton;
class QComboBox;
class QWidget;

// One key press per character; a surrogate pair is one key.
void TypeText(QWidget* widget, const QString& text);

void Click(QWidget* widget);

// Turns a check box over (or presses a button) with the mouse, or with the
// space bar as the keyboard's user does.
QString Toggle(QAbstractButton* button, std::mt19937_64& rng);

// Picks item of the list: dropped down and chosen with Enter, or, by
// keyboard on the closed list, moved to with Up/Down/Home/End from the
// current item (which raises `activated` only when the item changes).
// Returns how it was done, for the walk's log.
QString ChooseFromList(QComboBox* list, int item, std::mt19937_64& rng);
