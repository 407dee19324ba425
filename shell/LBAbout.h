// LBAbout : the About box (TAboutBox), a side window with the program's
// title, credits and version, and ShowAboutBox, the "О программе" command that
// the quiz window runs for every menu.
#pragma once

#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // A modeless dialog that the owner destroys; closing it only hides it.
    explicit TAboutBox(QWidget* owner);
    ~TAboutBox() override;

    // "OK" (also the Enter key, as the default button): closes the box.
    void OKButtonClick();
};

// The one About box; empty until the first "О программе".
extern TAboutBox* AboutBox;

// "О программе": shows the About box, created on first demand with owner as its owner.
void ShowAboutBox(QWidget* owner);
