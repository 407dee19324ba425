// windowflow : which request opens, shows or hides which window, and the close chain.
#include "shell/windowflow.h"

#include "help/LBAbout.h"
#include "help/LBHelp.h"
#include "levelmeter/LB03.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "widgets/messagebox.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

// The quiz's "Выход" stays this far from the window's right outer edge.
constexpr int QuizCloseFromRight = 100;

const char* const EntryMessage =
    "Для просмотра осциллограмм введите частоту сигнала для канала №1, а затем "
    "выберите тип линии передачи!";

// Visible and in front.
void BringToFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Visible, maximized and in front: the windows of the main flow.
void ShowMaximizedInFront(QWidget* window)
{
    window->showMaximized();
    window->raise();
    window->activateWindow();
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
    connect(fmExample_, &TfmExample::nextRequested, this, &WindowFlow::OpenQuiz);
    connect(fmExample_, &TfmExample::closed, this, &WindowFlow::EndProgram);
    fmExample_->showMaximized();
}

void WindowFlow::OpenQuiz()
{
    TfmExample1* quiz = OnFirstDemand(fmExample1_, fmExample_.data());
    ShowMaximizedInFront(quiz);
    fmExample_->hide();
    quiz->bbClose01->move(quiz->frameGeometry().width() - QuizCloseFromRight, quiz->bbClose01->y());
}

void WindowFlow::OpenOscilloscope()
{
    TfmExample2* oscilloscope = OnFirstDemand(fmExample2_, fmExample1_.data());
    ShowMaximizedInFront(oscilloscope);
    fmExample1_->hide();
    ShowMessage(QString::fromUtf8(EntryMessage));
}

void WindowFlow::OpenLevelMeter()
{
    TfmExample3* levelMeter = OnFirstDemand(fmExample3_, fmExample2_.data());
    ShowMaximizedInFront(levelMeter);
    fmExample2_->hide();
}

void WindowFlow::BackToOscilloscope()
{
    ShowMaximizedInFront(fmExample2_);
    fmExample2_->RefreshPoint();
    fmExample3_->hide();
}

void WindowFlow::ShowHelp()
{
    if (!HelpFileExists()) {
        ShowMessage(QStringLiteral("Файл справки не найден"));
        return;
    }
    TfmExample4* viewer = OnFirstDemand(fmExample4_, fmExample1_.data());
    BringToFront(viewer);
    viewer->LoadHelpFile(QString::fromLatin1(HelpFileName));
}

void WindowFlow::ShowAbout()
{
    BringToFront(OnFirstDemand(AboutBox_, fmExample1_.data()));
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

// Each window of the main flow closes the one before it: the level meter the
// oscilloscope, the oscilloscope the quiz, the quiz the introduction window.
void WindowFlow::Wire(TfmExample1* quiz)
{
    connect(quiz, &TfmExample1::nextRequested, this, &WindowFlow::OpenOscilloscope);
    connect(quiz, &TfmExample1::exitRequested, this, &WindowFlow::CloseIntroduction);
    connect(quiz, &TfmExample1::helpRequested, this, &WindowFlow::ShowHelp);
    connect(quiz, &TfmExample1::aboutRequested, this, &WindowFlow::ShowAbout);
    connect(quiz, &TfmExample1::closed, this, &WindowFlow::CloseIntroduction);
}

void WindowFlow::Wire(TfmExample2* oscilloscope)
{
    connect(oscilloscope, &TfmExample2::nextRequested, this, &WindowFlow::OpenLevelMeter);
    connect(oscilloscope, &TfmExample2::exitRequested, this, &WindowFlow::CloseIntroduction);
    connect(oscilloscope, &TfmExample2::helpRequested, this, &WindowFlow::ShowHelp);
    connect(oscilloscope, &TfmExample2::aboutRequested, this, &WindowFlow::ShowAbout);
    connect(oscilloscope, &TfmExample2::closed, this, [this] {
        if (fmExample1_)
            fmExample1_->close();
    });
}

void WindowFlow::Wire(TfmExample3* levelMeter)
{
    connect(levelMeter, &TfmExample3::backRequested, this, &WindowFlow::BackToOscilloscope);
    connect(levelMeter, &TfmExample3::exitRequested, this, &WindowFlow::CloseIntroduction);
    connect(levelMeter, &TfmExample3::helpRequested, this, &WindowFlow::ShowHelp);
    connect(levelMeter, &TfmExample3::aboutRequested, this, &WindowFlow::ShowAbout);
    connect(levelMeter, &TfmExample3::closed, this, [this] {
        if (fmExample2_)
            fmExample2_->close();
    });
}
