// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent)
    : QGroupBox(parent), group(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 0, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group->addButton(button, i);
        layout->addWidget(button);
    }
}

int RadioGroup::ItemIndex() const
{
    return group->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    // An exclusive group refuses to uncheck its last button, so clearing
    // lifts the exclusivity for a moment; setChecked emits no click.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == index);
    group->setExclusive(true);
}

QRadioButton* RadioGroup::Item(int index) const
{
    return qobject_cast<QRadioButton*>(group->button(index));
}
