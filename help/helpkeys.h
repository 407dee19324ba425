// SPDX-License-Identifier: GPL-3.0-or-later
// helpkeys : moving through the help by keys, for a reader who hears it line
// by line — Ctrl+Down and Ctrl+Up to the next and previous heading, Enter on
// an entry of the contents to its section, Esc to close the viewer.
#pragma once

class QTextDocument;
class QTextEdit;

// A heading of the help: a short paragraph set wholly in bold, larger than
// the text's usual size (the help's headings and title lines).
//  block : the paragraph's number in the document
bool IsHeading(const QTextDocument& document, int block);

// Installs the keys on the viewer's text; the caret moves to the start of the
// heading reached, which a screen reader then reads.
void AddHelpKeys(QTextEdit* text);
