// SPDX-License-Identifier: GPL-3.0-or-later
// LBAbout : the About box (TAboutBox), a side window with the program's
// title, credits and version. The window flow opens it on "О программе".
#pragma once

#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // A modeless dialog that the owner destroys; closing it only hides it.
    explicit TAboutBox(QWidget* owner);

    // "OK" (also the Enter key, as the default button): closes the box.
    void OKButtonClick();
};
