// SPDX-License-Identifier: GPL-3.0-or-later
// windowflow : which request opens, shows or hides which window, and the close chain.
#include "shell/windowflow.h"

#include "help/LBAbout.h"
#include "help/LBHelp.h"
#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "engine/fourier.h"
#include "lab/flow.h"
#include "widgets/messagebox.h"
#include "widgets/placement.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QWindow>

namespace {

// The quiz's "Выход" stays this far from the window's right outer edge.
constexpr int QuizCloseFromRight = 100;

// Visible, out of the minimized state (without a task bar a minimized window
// would be lost), and in front; maximized or not as the student left it.
void BringToFront(QWidget* window)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// The windows of the main flow open maximized; shown again, they keep the
// state the student left them in.
void ShowInFront(QWidget* window, bool firstShowing)
{
    if (firstShowing)
        window->setWindowState(Qt::WindowMaximized);
    BringToFront(window);
}

// The window manager keeps a dialog with the window it is transient for and
// gives it no minimize button of its own: the About box goes with the window
// whose menu opened it, though the quiz window owns it.
void KeepWith(QWidget* dialog, QWidget* opener)
{
    if (!opener || !opener->isVisible())
        return;
    dialog->winId();
    if (QWindow* window = dialog->windowHandle())
        window->setTransientParent(opener->window()->windowHandle());
}

}  // namespace

WindowFlow::WindowFlow() = default;

template <class Window>
Window* WindowFlow::OnFirstDemand(QPointer<Window>& instance, QWidget* owner)
{
    if (!instance) {
        instance = new Window(owner);
        Wire(instance.data());
    }
    return instance;
}

WindowFlow::~WindowFlow()
{
    delete fmExample_.data();
}

TfmExample* WindowFlow::fmExample() const { return fmExample_; }
TfmExample1* WindowFlow::fmExample1() const { return fmExample1_; }
TfmExample2* WindowFlow::fmExample2() const { return fmExample2_; }
TfmExample3* WindowFlow::fmExample3() const { return fmExample3_; }
TfmExample4* WindowFlow::fmExample4() const { return fmExample4_; }
TAboutBox* WindowFlow::AboutBox() const { return AboutBox_; }

void WindowFlow::Start()
{
    if (fmExample_)
        return;
    fmExample_ = new TfmExample;
    connect(fmExample_, &TfmExample::nextRequested, this,
            [this] { Follow(lab::Window::Introduction, lab::Request::Next); });
    connect(fmExample_, &TfmExample::closed, this, &WindowFlow::EndProgram);
    fmExample_->showMaximized();
}

// The window the lab's flow names next, opened or shown again.
void WindowFlow::Follow(lab::Window from, lab::Request request)
{
    switch (lab::After(from, request)) {
    case lab::Window::Introduction:
        break;
    case lab::Window::Quiz:
        OpenQuiz();
        break;
    case lab::Window::Oscilloscope:
        if (request == lab::Request::Back)
            BackToOscilloscope();
        else
            OpenOscilloscope();
        break;
    case lab::Window::LevelMeter:
        if (from != lab::Window::LevelMeter)
            OpenLevelMeter();
        break;
    }
}

void WindowFlow::OpenQuiz()
{
    const bool first = !fmExample1_;
    TfmExample1* quiz = OnFirstDemand(fmExample1_, fmExample_.data());
    ShowInFront(quiz, first);
    fmExample_->hide();
    quiz->PlaceCloseButton(SeenOuterSize(quiz).width() - QuizCloseFromRight);
}

void WindowFlow::OpenOscilloscope()
{
    const bool first = !fmExample2_;
    // The engine's transforms are made with the first instrument, before its
    // first run, and not at start-up: the introduction and the quiz need none.
    if (first)
        PrepareTransforms();
    TfmExample2* oscilloscope = OnFirstDemand(fmExample2_, fmExample1_.data());
    ShowInFront(oscilloscope, first);
    fmExample1_->hide();
    ShowMessage(QString::fromUtf8(lab::OpeningMessage(lab::Window::Oscilloscope)), oscilloscope);
}

void WindowFlow::OpenLevelMeter()
{
    const bool first = !fmExample3_;
    TfmExample3* levelMeter = OnFirstDemand(fmExample3_, fmExample2_.data());
    ShowInFront(levelMeter, first);
    fmExample2_->hide();
}

void WindowFlow::BackToOscilloscope()
{
    ShowInFront(fmExample2_, false);
    fmExample2_->RefreshPoint();
    // The test points hold the meter's last measurement, if it made one
    // since the last return: the oscilloscope says so with its traces.
    LevelSettings measured;
    if (fmExample3_->TakeMeasuredRun(measured))
        fmExample2_->ShowsLevelMeterRun(measured);
    fmExample3_->hide();
}

void WindowFlow::ShowHelp()
{
    if (const HelpLoad found = FindHelpFile(); found.kind != HelpLoad::Shown) {
        // With the window whose menu asked.
        ShowMessage(found.message, qobject_cast<QWidget*>(sender()));
        return;
    }
    // The file is read before the viewer is shown: a refused file leaves the
    // viewer as it was and opens no empty one behind its message.
    TfmExample4* viewer = OnFirstDemand(fmExample4_, fmExample1_.data());
    if (viewer->LoadHelpFile(QString::fromLatin1(HelpFileName)).kind == HelpLoad::Shown)
        BringToFront(viewer);
}

void WindowFlow::ShowAbout()
{
    TAboutBox* box = OnFirstDemand(AboutBox_, fmExample1_.data());
    KeepWith(box, qobject_cast<QWidget*>(sender()));
    BringToFront(box);
}

void WindowFlow::CloseIntroduction()
{
    if (fmExample_)
        fmExample_->close();
}

// The introduction window is the main window: its close ends the program.
// exit() rather than quit(), which would first try to close the other,
// hidden windows again.
void WindowFlow::EndProgram()
{
    QCoreApplication::exit(0);
}

// The menu commands of every menu-bearing window, and its part in the close
// chain: closing it closes the window before it (the level meter the
// oscilloscope, the oscilloscope the quiz, the quiz the introduction window).
void WindowFlow::WireMenu(MenuWindow* window, QWidget* before)
{
    connect(window, &MenuWindow::exitRequested, this, &WindowFlow::CloseIntroduction);
    connect(window, &MenuWindow::helpRequested, this, &WindowFlow::ShowHelp);
    connect(window, &MenuWindow::aboutRequested, this, &WindowFlow::ShowAbout);
    const QPointer<QWidget> closes(before);
    connect(window, &MenuWindow::closed, this, [closes] {
        if (closes)
            closes->close();
    });
}

void WindowFlow::Wire(TfmExample1* quiz)
{
    connect(quiz, &TfmExample1::nextRequested, this, [this] { Follow(lab::Window::Quiz, lab::Request::Next); });
    WireMenu(quiz, fmExample_);
}

void WindowFlow::Wire(TfmExample2* oscilloscope)
{
    connect(oscilloscope, &TfmExample2::nextRequested, this,
            [this] { Follow(lab::Window::Oscilloscope, lab::Request::Next); });
    WireMenu(oscilloscope, fmExample1_);
}

void WindowFlow::Wire(TfmExample3* levelMeter)
{
    connect(levelMeter, &TfmExample3::backRequested, this,
            [this] { Follow(lab::Window::LevelMeter, lab::Request::Back); });
    WireMenu(levelMeter, fmExample2_);
}
