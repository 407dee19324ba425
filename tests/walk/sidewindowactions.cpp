// SPDX-License-Identifier: GPL-3.0-or-later
// The walk's side windows: help and About from either instrument's menu,
// the help file coming and going in the working directory, and closing them.
#include "walker.h"

#include "sandbox.h"
#include "userinput.h"

#include "help/LBAbout.h"
#include "help/LBHelp.h"
#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/windowflow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {
// With NoFile at -1 and HelpFileKinds at 4, ChangeHelpFile's choice Below(5) - 1 spans every value
// from NoFile through Folder.
enum HelpFile { NoFile = -1, RichText, PlainText, RandomBytes, Folder, HelpFileKinds };
}  // namespace

void Walker::AddSideWindowActions()
{
    const auto always = [] { return true; };
    // Each entry holds a name, a number, a condition under which the action may be taken, and the
    // action. The close actions are offered only while the walk records their window as shown.
    actions_.push_back({"open help", 2, always, [this] { OpenHelp(); }});
    actions_.push_back({"open About", 2, always, [this] { OpenAbout(); }});
    actions_.push_back({"change the help file", 2, always, [this] { ChangeHelpFile(); }});
    actions_.push_back({"close help", 3, [this] { return helpShown_; }, [this] { CloseHelp(); }});
    actions_.push_back({"close About", 3, [this] { return aboutShown_; }, [this] { CloseAbout(); }});
    actions_.push_back({"resize the window in front", 1, always, [this] { ResizeFront(); }});
}

// The two instrument windows name the same menu commands differently, so the caller passes both
// names and the window in front decides which one is looked up.
QAction* Walker::FrontAction(const char* oscilloscopeName, const char* levelMeterName) const
{
    QWidget* front = front_ == Front::Oscilloscope ? static_cast<QWidget*>(flow_->fmExample2())
                                                   : static_cast<QWidget*>(flow_->fmExample3());
    return Find<QAction>(front, front_ == Front::Oscilloscope ? oscilloscopeName : levelMeterName);
}

void Walker::OpenHelp()
{
    Log(QStringLiteral("\"?\" → \"Справка\" with %1")
            .arg(helpFileVariant_ == NoFile ? "no help file" : QStringLiteral("help file kind %1").arg(helpFileVariant_)));
    // Triggering the QAction runs the menu command directly, without dropping the menu down.
    FrontAction("menHelp1", "Help3")->trigger();
    if (helpFileVariant_ == NoFile) {
        // This becomes the message list that CheckMessages compares against what actually appeared
        // during the step.
        expectedMessages_ = {QStringLiteral("Файл справки не найден")};
        Count("help requests without a file");
        return;
    }
    if (helpFileVariant_ == Folder) {   // named for what it is, and no viewer opens for it
        expectedMessages_ = {QStringLiteral("Не удалось прочитать файл справки LORVEN.dac:\nэто папка, а не файл.")};
        Count("help requests finding a folder");
        return;
    }
    // From here some file exists, so the viewer is expected open. Random bytes reach this point
    // too, but their marker is empty, so only their opening is checked, not their text.
    helpShown_ = true;
    Count("help files shown");
    // The text check applies only to rich and plain text, the two kinds whose marker is written
    // readably into the file.
    if (flow_->fmExample4() && !helpMarker_.isEmpty()) {
        const QString text = Find<QTextEdit>(flow_->fmExample4(), "edOutput")->toPlainText();
        Expect(text.contains(helpMarker_),
               QStringLiteral("the help viewer shows the file's text \"%1\"").arg(helpMarker_));
    }
}

void Walker::OpenAbout()
{
    Log(QStringLiteral("\"?\" → \"О программе\""));
    FrontAction("menHelpN2", "Abtor3")->trigger();
    aboutShown_ = true;
}

void Walker::ChangeHelpFile()
{
    const QString name = QString::fromLatin1(HelpFileName);
    // The old file is removed according to the kind that was made, since a folder needs rmdir.
    // With NoFile there is nothing to remove.
    if (helpFileVariant_ == Folder)
        QDir().rmdir(name);
    else
        QFile::remove(name);
    helpFileVariant_ = Below(HelpFileKinds + 1) - 1;
    // step_ makes the marker unique, for example "walk 42", so a viewer still showing an older
    // file cannot pass the check.
    helpMarker_ = QStringLiteral("walk %1").arg(step_);
    QByteArray content;
    switch (helpFileVariant_) {
    case NoFile: helpMarker_.clear(); break;
    case Folder: helpMarker_.clear(); QDir().mkdir(name); break;
    case RichText:
        // The file declares code page 1251 in its RTF header and carries the marker as plain
        // Latin-1 text, which the viewer must show.
        content = "{\\rtf1\\ansi\\ansicpg1251 \\b \\'d1\\'ef\\'f0\\'e0\\'e2\\'ea\\'e0\\b0  " + helpMarker_.toLatin1()
                  + "\\par}";
        break;
    case PlainText: content = (QStringLiteral("Справка ") + helpMarker_).toUtf8(); break;
    default:
        helpMarker_.clear();
        // A random count of random bytes follows a genuine RTF opening, giving a file that claims
        // to be rich text but holds arbitrary content.
        content = "{\\rtf1 ";
        for (int i = Below(2048); i > 0; --i)
            content += char(Below(256));
        break;
    }
    // NoFile and Folder leave content empty, so no file is written for them.
    if (!content.isEmpty()) {
        QFile file(name);
        Expect(file.open(QIODevice::WriteOnly) && file.write(content) == content.size(),
               QStringLiteral("the walk writes its help file"));
    }
    Log(QStringLiteral("help file now of kind %1 (%2 bytes)").arg(helpFileVariant_).arg(content.size()));
    // The walk's own writing is no writing by the program.
    disk_ = sandbox_.Listing();
}

void Walker::CloseHelp()
{
    // Both ways of closing, the window's own button and the frame, must leave the viewer hidden
    // for CheckWindows.
    if (Below(2) == 0) {
        Log(QStringLiteral("help: \"&Выход\""));
        Click(Find<QPushButton>(flow_->fmExample4(), "bbClose"));
    } else {
        Log(QStringLiteral("help: closed by the window's frame"));
        flow_->fmExample4()->close();
    }
    helpShown_ = false;
}

void Walker::CloseAbout()
{
    // Three values pick Enter, the OK button or Esc. The remaining value, 2, falls to the default
    // and closes the box by its frame.
    switch (Below(4)) {
    case 3:
        Log(QStringLiteral("About: Enter"));
        QTest::keyClick(flow_->AboutBox(), Qt::Key_Return);
        break;
    case 0:
        Log(QStringLiteral("About: \"OK\""));
        Click(Find<QPushButton>(flow_->AboutBox(), "OKButton"));
        break;
    case 1:
        Log(QStringLiteral("About: Esc"));
        QTest::keyClick(flow_->AboutBox(), Qt::Key_Escape);
        break;
    default:
        Log(QStringLiteral("About: closed by the window's frame"));
        flow_->AboutBox()->close();
        break;
    }
    aboutShown_ = false;
}

// The window system restores, resizes or maximizes the window in front. The
// level meter lays itself out afresh on every resize, which also turns its
// switches off and its line list to the blank item.
void Walker::ResizeFront()
{
    QWidget* front = front_ == Front::Oscilloscope ? static_cast<QWidget*>(flow_->fmExample2())
                                                   : static_cast<QWidget*>(flow_->fmExample3());
    const QSize was = front->size();
    // The window is restored with showNormal before resizing, because a maximized window would not
    // take the new size.
    if (Below(3) == 0) {
        front->showMaximized();
        Log(QStringLiteral("maximize the window in front"));
    } else {
        // The smallest possible size is 200 × 150.
        const QSize size(200 + Below(1400), 150 + Below(1000));
        front->showNormal();
        front->resize(size);
        Log(QStringLiteral("resize the window in front to %1 × %2").arg(size.width()).arg(size.height()));
    }
    // Only a real size change lays the level meter out afresh and resets its controls, so the
    // shown settings are checked only then. Maximizing a window that is already maximized changes
    // nothing.
    if (front_ == Front::LevelMeter && front->size() != was)
        CheckShownSettings();
}
