// SPDX-License-Identifier: GPL-3.0-or-later
// LBHelp : the help viewer (TfmExample4), a side window that shows the help
// file of the laboratory work. The window flow opens it on "Справка".
#pragma once

#include "rtf/rtfreader.h"

#include <QString>
#include <QWidget>

class QFrame;
class QPushButton;
class QTextEdit;

// The help file, looked up by its bare name in the current working directory.
inline constexpr char HelpFileName[] = "LORVEN.dac";

// Whether anything stands under the name: a file, or a folder, device,
// link or the like, which the reading then refuses with its own message.
//  path : the help file's path; by default its bare name in the working directory
bool HelpFileExists(const QString& path = QString::fromLatin1(HelpFileName));

// What became of a help file: shown, or refused with the message the user saw.
struct HelpLoad {
    enum Kind { Shown, Unreadable, TooLarge, NotRtf };
    Kind kind = Shown;
    QString message;     // empty when shown
    RtfOutcome outcome;  // the reader's, for a file that was read
};

class TfmExample4 : public QWidget {
    Q_OBJECT
public:
    // A top-level window of its own that the owner destroys; closing it only hides it.
    explicit TfmExample4(QWidget* owner);

    // Show and resize handler: places "&Выход" 100 pixels left of the
    // window's right outer edge.
    void FormShow();

    // Replaces the text of edOutput with the file's content of this moment;
    // a file that cannot be read, is too large to show or is not text is
    // reported, naming path, and leaves the text as it was.
    HelpLoad LoadHelpFile(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* Panel1;
    QPushButton* bbClose;
    QTextEdit* edOutput;
};
