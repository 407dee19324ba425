// SPDX-License-Identifier: GPL-3.0-or-later
// helpfile : the help file of the laboratory work — where it is looked
// for, its reading whole into a document, and every message the user gets
// about it. No widget: the help viewer shows what it reads and the message
// it gives, lorven-helpcheck reports them.
#pragma once

#include "rtf/rtfreader.h"

#include <QString>

class QTextDocument;

// The help file, looked up by its bare name in the current working directory.
inline constexpr char HelpFileName[] = "LORVEN.dac";

// What became of a help file: shown, or refused with the message the user saw.
struct HelpLoad {
    enum Kind { Shown, Missing, Unreadable, Empty, TooLarge, NotRtf };
    Kind kind = Shown;
    QString message;     // empty when shown
    RtfOutcome outcome;  // the reader's, for a file that was read
};

// Whether anything stands under the name: a file, or a folder, device,
// link or the like, which the reading then refuses with its own message.
//  path : the help file's path; by default its bare name in the working directory
bool HelpFileExists(const QString& path = QString::fromLatin1(HelpFileName));

// The message for a help file that is not there: the program's own when no
// path is given, else one that names the path.
QString HelpFileMissingText(const QString& path = {});

// Missing, with the program's message, when nothing stands under the name;
// else Shown: the file is there to be read.
HelpLoad FindHelpFile(const QString& path = QString::fromLatin1(HelpFileName));

// Replaces the document's content with the file's content of this moment
// (RTF, or plain text without an RTF header). A file that is not there,
// cannot be read, is empty, is too large to show or is a word processor's
// own format is refused with its message, naming path, and the document is
// left as it was.
HelpLoad ReadHelpFile(const QString& path, QTextDocument& document);
