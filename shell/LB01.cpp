// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/LB01.h"

#include "widgets/accessibility.h"
#include "widgets/closebutton.h"
#include "widgets/describe.h"
#include "widgets/fonts.h"
#include "widgets/messagebox.h"
#include "widgets/place.h"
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
constexpr int PassMark = 6;
// The left of "Выход" stays this far from the window's right outer edge.
constexpr int CloseFromRight = 100;
constexpr int BottomPanelHeight = 33;

// A panel that reports its double-click; the quiz's hidden way past itself.
class DoubleClickPanel : public QFrame {
public:
    DoubleClickPanel(std::function<void()> onDoubleClick, QWidget* parent)
        : QFrame(parent), onDoubleClick(std::move(onDoubleClick)) {}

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

// A screen reader names an answer group by its question; each answer keeps its text.
void NameAnswers(RadioGroup* answers, const QString& question)
{
    Describe(answers, question.simplified(), "Выберите один ответ");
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
    Panel2 = Make<QFrame>(client, "Panel2");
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
    gb1 = MakeBox(sheet, "gb1", 8, 105,
                  " Какая частота дискретизации сигналов канала тональной частоты "
                  "используется в Лорвен?");
    otv1 = Place<RadioGroup>(gb1, "otv1", {152, 24, 81, 79},
                             QStringList{"3400 Гц", "4000 Гц", "8000 Гц", "44100 Гц"});
    NameAnswers(otv1, gb1->title());
    // Invisible: no frame, the box's own colour, at the inner right edge
    // from below the caption line to the bottom of the frame.
    PAROL = Make<DoubleClickPanel>(gb1, "PAROL", [this] { PAROLDblClick(); });
    PAROL->setFrameShape(QFrame::NoFrame);
    // Nor is it found by reading the window.
    HideFromScreenReader(PAROL);
    const int captionBottom = 16;
    const int border = 2;
    PAROL->setGeometry(BoxWidth - border - 3, captionBottom, 3, 105 - captionBottom - border);
}

void TfmExample1::BuildQuestion2(QWidget* sheet)
{
    gb2 = MakeBox(sheet, "gb2", 124, 109,
                  "Какие фильтры можно использовать для демодуляции АИМ сигнала ?");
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
    Describe(Otv2, gb2->title().simplified(), "Отметьте все верные ответы");
    for (const char* text : {"ФНЧ", "ФВЧ", "ПФ", "РФ"}) {
        auto* item = new QListWidgetItem(text, Otv2);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, 16));
    }
}

void TfmExample1::BuildQuestion3(QWidget* sheet)
{
    gb3 = MakeBox(sheet, "gb3", 240, 68,
                  "Какие из представленных видов искажений приводят к взаимным "
                  "влияниям между каналами ?");
    otv3 = Place<RadioGroup>(gb3, "otv3", {152, 16, 153, 49},
                             QStringList{"Линейные искажения", "Нелинейные искажения"});
    NameAnswers(otv3, gb3->title());
}

void TfmExample1::BuildQuestion4(QWidget* sheet)
{
    gb4 = MakeBox(sheet, "gb4", 316, 101,
                  "Если частота дискретизации индивидуального тракта, в трехканальной "
                  "системе передач, равна 44100 Гц, то тактовая частота в ");
    Label1 = Place<QLabel>(gb4, "Label1", {8, 14, 137, 13}, "групповом тракте  будет ...");
    otv4 = Place<RadioGroup>(gb4, "otv4", {152, 16, 185, 81},
                             QStringList{"14700 Гц", "44100 Гц", "88200 Гц", "132300 Гц"});
    // The question goes on in Label1.
    NameAnswers(otv4, gb4->title() + ' ' + Label1->text());
}

void TfmExample1::BuildQuestion5(QWidget* sheet)
{
    gb5 = MakeBox(sheet, "gb5", 420, 75,
                  "Какой из представленных типов модуляции является наиболее "
                  "помехоустойчивой?");
    otv5 = Place<RadioGroup>(gb5, "otv5", {152, 16, 185, 57}, QStringList{"АИМ", "ФИМ", "ШИМ"});
    NameAnswers(otv5, gb5->title());
    Button1 = MakePushButton(gb5, "Button1", {392, 25, 73, 41}, "Готово");
    Button1->setToolTip("Ответив на все вопросы нажмите на эту кнопку !");
    Button1->setProperty("Tag", 0);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TfmExample1::BuildBottomPanel()
{
    Panel1 = Make<QFrame>(centralWidget(), "Panel1");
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
    const int width = frameGeometry().width();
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

std::int32_t TfmExample1::ScoreQuestion2()
{
    std::int32_t points = 0;
    int ticked = 0;
    for (int i = 0; i < 4; ++i) {
        if (Otv2->item(i)->checkState() == Qt::Checked)
            ++ticked;
    }
    if (Otv2->item(0)->checkState() == Qt::Checked)
        points += 1;
    if (Otv2->item(2)->checkState() == Qt::Checked)
        points += 3;
    // Two or more ticks lock the list; the count itself scores nothing.
    if (ticked >= 2)
        Otv2->setEnabled(false);
    return points;
}

void TfmExample1::Button1Click()
{
    const int attempts = Button1->property("Tag").toInt();
    if (attempts > 0) {
        ShowMessage("Для повторного ввода ответов перезапустите программу", this);
        return;
    }
    Button1->setProperty("Tag", attempts + 1);
    quizScore += otv1->ItemIndex() == 2 ? 1 : -2;
    quizScore += ScoreQuestion2();
    if (otv3->ItemIndex() == 0)
        quizScore += 2;
    if (otv4->ItemIndex() == 3)
        quizScore += 1;
    if (otv5->ItemIndex() == 1)
        quizScore += 2;
    if (quizScore >= PassMark)
        bbRun01Click();
    else
        ShowMessage(QString("Вы не набрали нужного количества баллов, только %1 из 10 возможных !")
                        .arg(quizScore),
                    this);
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

