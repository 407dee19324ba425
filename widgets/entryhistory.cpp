// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/entryhistory.h"

#include <QLineEdit>

#include <memory>

namespace {

// Setting the text it already holds clears the entry's history without a
// change: no textChanged, no textEdited.
void DropHistory(QLineEdit* entry)
{
    const int caret = entry->cursorPosition();
    entry->setText(entry->text());
    entry->setCursorPosition(caret);
}

}  // namespace

void ResetEntry(QLineEdit* entry)
{
    entry->setText(QString());
}

void BoundEntryHistory(QLineEdit* entry, int longText, int editsKept)
{
    auto edits = std::make_shared<int>(0);
    QObject::connect(entry, &QLineEdit::textEdited, entry, [entry, longText, editsKept, edits](const QString& text) {
        if (text.size() > longText || ++*edits >= editsKept) {
            *edits = 0;
            DropHistory(entry);
        }
    });
}
