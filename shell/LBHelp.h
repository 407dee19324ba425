// LBHelp : the help viewer (TfmExample4), a side window that shows the help
// file of the laboratory work, and ShowHelpViewer, the "Справка" command that
// the quiz window runs for every menu.
#pragma once

#include <QWidget>

class QFrame;
class QPushButton;
class QTextEdit;

// The help file, looked up by its bare name in the current working directory.
inline constexpr char HelpFileName[] = "LORVEN.dac";

class TfmExample4 : public QWidget {
    Q_OBJECT
public:
    // A top-level window of its own that the owner destroys; closing it only hides it.
    explicit TfmExample4(QWidget* owner);
    ~TfmExample4() override;

    // Show and resize handler: places "&Выход" 100 pixels left of the
    // window's right outer edge.
    void FormShow();

    // Replaces the text of edOutput with the file's content of this moment;
    // a file that cannot be read is reported and leaves the text as it was.
    void LoadHelpFile(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* Panel1;
    QPushButton* bbClose;
    QTextEdit* edOutput;
    bool shownOnce_ = false;
};

// The one help viewer; empty until the first help request that finds the file.
extern TfmExample4* fmExample4;

// "Справка": reports a missing help file, or shows the viewer (created on
// first demand with owner as its owner) with the file read afresh.
void ShowHelpViewer(QWidget* owner);
