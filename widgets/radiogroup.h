// SPDX-License-Identifier: GPL-3.0-or-later
// radiogroup : a captionless framed group of radio buttons with one selected
// index, -1 while nothing is selected (the quiz's answer groups).
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QStringList& items, QWidget* parent);

    // Index of the selected item, -1 when none is.
    int ItemIndex() const;
    // Selects item index (-1 clears the selection) without raising a click.
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;

private:
    QButtonGroup* group;
};
