// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/LB01.h"

#include "lab/quiz.h"

#include "widgets/accessibility.h"
#include "widgets/closebutton.h"
#include "widgets/describe.h"
#include "widgets/fonts.h"
#include "widgets/messagebox.h"
#include "widgets/panel.h"
#include "widgets/place.h"
#include "widgets/placement.h"
#include "widgets/pushbutton.h"
#include "widgets/radiogroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

std::int32_t quizScore = 0;

namespace {
constexpr int BoxWidth = 700;
// The left of "Выход" stays this far from the window's right outer edge.
constexpr int CloseFromRight = 100;
constexpr int BottomPanelHeight = 33;

// A panel that reports its double-click; the quiz's hidden way past itself.
class DoubleClickPanel : public Panel {
public:
    DoubleClickPanel(std::function<void()> onDoubleClick, QWidget* parent)
        : Panel(Panel::Frame{}, parent), onDoubleClick(std::move(onDoubleClick)) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        event->accept();
        onDoubleClick();
    }

private:
    std::function<void()> onDoubleClick;
};

// A question's box. Its caption is the question, which its answers carry as
// their name, whole (question 4 goes on under the caption): the box itself is
// a plain pane to a screen reader, so the question is heard once.
QGroupBox* MakeBox(QWidget* parent, const char* name, int top, int height, const QString& caption)
{
    auto* box = Place<QGroupBox>(parent, name, {0, top, BoxWidth, height}, caption);
    UnnamedPane(box);
    return box;
}

QGroupBox* MakeBox(QWidget* parent, const char* name, int top, int height, const quiz::Question& question)
{
    return MakeBox(parent, name, top, height, QString::fromUtf8(question.caption));
}

QStringList AnswerTexts(const quiz::Question& question)
{
    QStringList texts;
    for (const char* answer : question.answers)
        texts << QString::fromUtf8(answer);
    return texts;
}

// A screen reader names an answer group by its question; each answer keeps its text.
void NameAnswers(RadioGroup* answers, const quiz::Question& question)
{
    Describe(answers, QString::fromStdString(quiz::QuestionText(question)), "Выберите один ответ");
    for (int i = 0; QRadioButton* answer = answers->Item(i); ++i)
        Describe(answer, {}, "Вариант ответа");
}
}  // namespace

TfmExample1::TfmExample1(QWidget* owner) : MenuWindow(owner)
{
    setObjectName("fmExample1");
    setWindowTitle("Лабораторная работа №  2");
    setFont(PixelFont("MS Sans Serif", 10));
    BuildMenu();

    auto* client = Make<QWidget>(this, "client");
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel2 = Make<Panel>(client, "Panel2", Panel::Frame{});
    auto* panel2Layout = new QVBoxLayout(Panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = Make<QScrollArea>(Panel2, "ScrollBox1");
    // The scroll box scrolls with the wheel and its bars, and follows the
    // focus from question to question; it is no stop of its own in the Tab cycle.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setBackgroundRole(QPalette::Button);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setWidget(BuildQuestions());
    Describe(ScrollBox1, "Вопросы допуска", "Пять вопросов, на которые надо ответить для допуска к работе");
    panel2Layout->addWidget(ScrollBox1);
    layout->addWidget(Panel2, 1);
    setCentralWidget(client);
    BuildBottomPanel();
    layout->addWidget(Panel1);
}

void TfmExample1::BuildMenu()
{
    const MainMenu menu = AddMainMenu("Help01", "Avtor",
                                      {[this] { mnuCloseClick(); }, [this] { Help01Click(); },
                                       [this] { AvtorClick(); }});
    mnuClose = menu.close;
    Help01 = menu.helpItem;
    Avtor = menu.about;
}

QWidget* TfmExample1::BuildQuestions()
{
    auto* sheet = new QWidget;
    sheet->setObjectName("ScrollBox1Sheet");
    sheet->setAutoFillBackground(false);
    // Captions sit on the frame's top line, so a question that goes on in a
    // label (gb4's Label1) continues right below its caption.
    sheet->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
                       "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                       " left: 8px; padding: 0px 1px; }"
                       "RadioGroup, QGroupBox#GroupBox1 { margin-top: 0px; }"
                       // A style sheet takes the font over from the window, so it repeats it.
                       "* { font-family: \"%1\"; font-size: 10px; }")
            .arg(FontFamily("MS Sans Serif")));
    BuildQuestion1(sheet);
    BuildQuestion2(sheet);
    BuildQuestion3(sheet);
    BuildQuestion4(sheet);
    BuildQuestion5(sheet);
    return sheet;
}

void TfmExample1::BuildQuestion1(QWidget* sheet)
{
    const quiz::Question& question = quiz::Questions()[0];
    gb1 = MakeBox(sheet, "gb1", 8, 105, question);
    otv1 = Place<RadioGroup>(gb1, "otv1", {152, 24, 81, 79}, AnswerTexts(question));
    NameAnswers(otv1, question);
    // Invisible: no frame, the box's own colour, at the inner right edge
    // from below the caption line to the bottom of the frame.
    PAROL = Make<DoubleClickPanel>(gb1, "PAROL", [this] { PAROLDblClick(); });
    PAROL->setBackgroundRole(sheet->backgroundRole());
    // Nor is it found by reading the window.
    HideFromScreenReader(PAROL);
    const int captionBottom = 16;
    const int border = 2;
    PAROL->setGeometry(BoxWidth - border - 3, captionBottom, 3, 105 - captionBottom - border);
}

void TfmExample1::BuildQuestion2(QWidget* sheet)
{
    const quiz::Question& question = quiz::Questions()[1];
    gb2 = MakeBox(sheet, "gb2", 124, 109, question);
    GroupBox1 = Place<QGroupBox>(gb2, "GroupBox1", {152, 16, 81, 89});
    Otv2 = Place<QListWidget>(GroupBox1, "Otv2", {8, 16, 65, 65});
    CheckListItems(Otv2);
    Otv2->setFrameShape(QFrame::NoFrame);
    Otv2->setBackgroundRole(QPalette::Button);
    QPalette palette = Otv2->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    Otv2->setPalette(palette);
    Otv2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Otv2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Describe(Otv2, QString::fromStdString(quiz::QuestionText(question)), "Отметьте все верные ответы");
    for (const char* text : question.answers) {
        auto* item = new QListWidgetItem(QString::fromUtf8(text), Otv2);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, 16));
    }
}

void TfmExample1::BuildQuestion3(QWidget* sheet)
{
    const quiz::Question& question = quiz::Questions()[2];
    gb3 = MakeBox(sheet, "gb3", 240, 68, question);
    otv3 = Place<RadioGroup>(gb3, "otv3", {152, 16, 153, 49}, AnswerTexts(question));
    NameAnswers(otv3, question);
}

void TfmExample1::BuildQuestion4(QWidget* sheet)
{
    const quiz::Question& question = quiz::Questions()[3];
    gb4 = MakeBox(sheet, "gb4", 316, 101, question);
    // The question goes on in Label1.
    Label1 = Place<QLabel>(gb4, "Label1", {8, 14, 137, 13}, QString::fromUtf8(question.continuation));
    otv4 = Place<RadioGroup>(gb4, "otv4", {152, 16, 185, 81}, AnswerTexts(question));
    NameAnswers(otv4, question);
}

void TfmExample1::BuildQuestion5(QWidget* sheet)
{
    const quiz::Question& question = quiz::Questions()[4];
    gb5 = MakeBox(sheet, "gb5", 420, 75, question);
    otv5 = Place<RadioGroup>(gb5, "otv5", {152, 16, 185, 57}, AnswerTexts(question));
    NameAnswers(otv5, question);
    Button1 = MakePushButton(gb5, "Button1", {392, 25, 73, 41}, "Готово");
    Button1->setToolTip("Ответив на все вопросы нажмите на эту кнопку !");
    Button1->setProperty("Tag", 0);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TfmExample1::BuildBottomPanel()
{
    Panel1 = Make<Panel>(centralWidget(), "Panel1", Panel::Frame{});
    Panel1->setFixedHeight(BottomPanelHeight);
    bbClose01 = MakeCloseButton(Panel1, "bbClose01", "Выход", {0, 7, 60, 20});
    Describe(bbClose01, {}, "Завершает работу программы");
}

void TfmExample1::FormShow()
{
    quizScore = 0;
}

void TfmExample1::FormResize()
{
    const int width = SeenOuterSize(this).width();
    bbClose01->move(width - CloseFromRight, bbClose01->y());
    // Centred on the window's outer width; on a screen narrower than the
    // boxes they start at the left edge and the scroll box scrolls to the
    // rest, so that no question's beginning is out of reach.
    const int left = std::max(0, TruncatedPixels((width - BoxWidth) * 0.5L));
    int right = 0;
    int bottom = 0;
    for (QGroupBox* box : {gb1, gb2, gb3, gb4, gb5}) {
        box->move(left, box->y());
        right = std::max(right, box->geometry().right() + 1);
        bottom = std::max(bottom, box->geometry().bottom() + 1);
    }
    // The scroll box scrolls over whatever of the boxes lies beyond its view.
    ScrollBox1->widget()->setMinimumSize(right, bottom);
}

quiz::Answers TfmExample1::CurrentAnswers() const
{
    quiz::Answers answers;
    answers.first = otv1->ItemIndex();
    for (int i = 0; i < 4; ++i)
        answers.second[i] = Otv2->item(i)->checkState() == Qt::Checked;
    answers.third = otv3->ItemIndex();
    answers.fourth = otv4->ItemIndex();
    answers.fifth = otv5->ItemIndex();
    return answers;
}

void TfmExample1::Button1Click()
{
    const quiz::Answers answers = CurrentAnswers();
    const quiz::Outcome outcome = attempt.Submit(answers);
    if (outcome.kind == quiz::Outcome::Refused) {
        ShowMessage(QString::fromStdString(outcome.message), this);
        return;
    }
    Button1->setProperty("Tag", 1);
    quizScore += outcome.score;
    // Two or more ticks lock the list; the count itself scores nothing.
    if (quiz::LocksSecond(answers))
        Otv2->setEnabled(false);
    if (outcome.kind == quiz::Outcome::Passed)
        bbRun01Click();
    else
        ShowMessage(QString::fromStdString(outcome.message), this);
}

void TfmExample1::PAROLDblClick()
{
    bbRun01Click();
}

void TfmExample1::bbRun01Click()
{
    emit nextRequested();
}

void TfmExample1::mnuCloseClick()
{
    emit exitRequested();
}

void TfmExample1::Help01Click()
{
    emit helpRequested();
}

void TfmExample1::AvtorClick()
{
    emit aboutRequested();
}

void TfmExample1::PlaceCloseButton(int x)
{
    bbClose01->move(x, bbClose01->y());
}

void TfmExample1::showEvent(QShowEvent* event)
{
    MenuWindow::showEvent(event);
    // Only a show by the program, not the window system's restore of a minimized window.
    if (!event->spontaneous())
        FormShow();
}

void TfmExample1::resizeEvent(QResizeEvent* event)
{
    MenuWindow::resizeEvent(event);
    FormResize();
}

