// SPDX-License-Identifier: GPL-3.0-or-later
// LBHelp : the help viewer (TfmExample4), a side window that shows the help
// file of the laboratory work. The window flow opens it on "Справка".
#pragma once

#include "help/helpfile.h"

#include <QString>
#include <QWidget>

class Panel;
class QPushButton;
class QTextEdit;

class TfmExample4 : public QWidget {
    Q_OBJECT
public:
    // A top-level window of its own that the owner destroys; closing it only hides it.
    explicit TfmExample4(QWidget* owner);

    // Show and resize handler: places "&Выход" 100 pixels left of the
    // window's right outer edge.
    void FormShow();

    // Replaces the text of edOutput with the file's content of this moment
    // (ReadHelpFile); a file refused is reported in a message box over the
    // viewer and leaves the text as it was.
    HelpLoad LoadHelpFile(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Panel* Panel1 = nullptr;
    QPushButton* bbClose = nullptr;
    QTextEdit* edOutput = nullptr;
};
