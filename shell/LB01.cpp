#include "shell/LB01.h"

#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LBAbout.h"
#include "shell/LBHelp.h"
#include "shell/messagebox.h"
#include "shell/radiogroup.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

TfmExample1* fmExample1 = nullptr;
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
    DoubleClickPanel(QWidget* parent, std::function<void()> onDoubleClick)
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

QGroupBox* MakeBox(QWidget* parent, const char* name, int top, int height, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(0, top, BoxWidth, height);
    return box;
}

RadioGroup* MakeGroup(QWidget* parent, const char* name, const QRect& place, const QStringList& items)
{
    auto* group = new RadioGroup(items, parent);
    group->setObjectName(name);
    group->setGeometry(place);
    return group;
}
}  // namespace

TfmExample1::TfmExample1(QWidget* owner) : QMainWindow(owner)
{
    setObjectName("fmExample1");
    setWindowTitle("Лабораторная работа №  2");
    QFont windowFont("MS Sans Serif");
    windowFont.setPixelSize(10);
    setFont(windowFont);
    BuildMenu();

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel2 = new QFrame(client);
    Panel2->setObjectName("Panel2");
    auto* panel2Layout = new QVBoxLayout(Panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(Panel2);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setBackgroundRole(QPalette::Button);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setWidget(BuildQuestions());
    panel2Layout->addWidget(ScrollBox1);
    layout->addWidget(Panel2, 1);
    setCentralWidget(client);
    BuildBottomPanel();
    layout->addWidget(Panel1);
}

void TfmExample1::BuildMenu()
{
    QMenu* file = menuBar()->addMenu("Файл");
    file->setObjectName("N1");
    mnuClose = file->addAction("Выход");
    mnuClose->setObjectName("mnuClose");
    connect(mnuClose, &QAction::triggered, this, [this] { mnuCloseClick(mnuClose); });

    QMenu* help = menuBar()->addMenu("?");
    help->setObjectName("N2");
    Help01 = help->addAction("Справка");
    Help01->setObjectName("Help01");
    connect(Help01, &QAction::triggered, this, [this] { Help01Click(Help01); });
    Avtor = help->addAction("О программе");
    Avtor->setObjectName("Avtor");
    connect(Avtor, &QAction::triggered, this, [this] { AvtorClick(Avtor); });
}

QWidget* TfmExample1::BuildQuestions()
{
    auto* sheet = new QWidget;
    sheet->setObjectName("ScrollBox1Sheet");
    sheet->setAutoFillBackground(false);
    // Captions sit on the frame's top line, so a question that goes on in a
    // label (gb4's Label1) continues right below its caption.
    sheet->setStyleSheet(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 8px; padding: 0px 1px; }"
        "RadioGroup, QGroupBox#GroupBox1 { margin-top: 0px; }"
        // A style sheet takes the font over from the window, so it repeats it.
        "* { font-family: \"MS Sans Serif\"; font-size: 10px; }");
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
    otv1 = MakeGroup(gb1, "otv1", QRect(152, 24, 81, 79),
                     {"3400 Гц", "4000 Гц", "8000 Гц", "44100 Гц"});
    // Invisible: no frame, the box's own colour, at the inner right edge
    // from below the caption line to the bottom of the frame.
    PAROL = new DoubleClickPanel(gb1, [this] { PAROLDblClick(PAROL); });
    PAROL->setObjectName("PAROL");
    PAROL->setFrameShape(QFrame::NoFrame);
    const int captionBottom = 16;
    const int border = 2;
    PAROL->setGeometry(BoxWidth - border - 3, captionBottom, 3, 105 - captionBottom - border);
}

void TfmExample1::BuildQuestion2(QWidget* sheet)
{
    gb2 = MakeBox(sheet, "gb2", 124, 109,
                  "Какие фильтры можно использовать для демодуляции АИМ сигнала ?");
    GroupBox1 = new QGroupBox(gb2);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(152, 16, 81, 89);
    Otv2 = new QListWidget(GroupBox1);
    Otv2->setObjectName("Otv2");
    Otv2->setGeometry(8, 16, 65, 65);
    Otv2->setFrameShape(QFrame::NoFrame);
    Otv2->setBackgroundRole(QPalette::Button);
    QPalette palette = Otv2->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    Otv2->setPalette(palette);
    Otv2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Otv2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    otv3 = MakeGroup(gb3, "otv3", QRect(152, 16, 153, 49),
                     {"Линейные искажения", "Нелинейные искажения"});
}

void TfmExample1::BuildQuestion4(QWidget* sheet)
{
    gb4 = MakeBox(sheet, "gb4", 316, 101,
                  "Если частота дискретизации индивидуального тракта, в трехканальной "
                  "системе передач, равна 44100 Гц, то тактовая частота в ");
    Label1 = new QLabel("групповом тракте  будет ...", gb4);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 14, 137, 13);
    otv4 = MakeGroup(gb4, "otv4", QRect(152, 16, 185, 81),
                     {"14700 Гц", "44100 Гц", "88200 Гц", "132300 Гц"});
}

void TfmExample1::BuildQuestion5(QWidget* sheet)
{
    gb5 = MakeBox(sheet, "gb5", 420, 75,
                  "Какой из представленных типов модуляции является наиболее "
                  "помехоустойчивой?");
    otv5 = MakeGroup(gb5, "otv5", QRect(152, 16, 185, 57), {"АИМ", "ФИМ", "ШИМ"});
    Button1 = new QPushButton("Готово", gb5);
    Button1->setObjectName("Button1");
    Button1->setGeometry(392, 25, 73, 41);
    Button1->setToolTip("Ответив на все вопросы нажмите на эту кнопку !");
    Button1->setProperty("Tag", 0);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
}

void TfmExample1::BuildBottomPanel()
{
    Panel1 = new QFrame(centralWidget());
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(BottomPanelHeight);
    bbClose01 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Выход",
                                Panel1);
    bbClose01->setObjectName("bbClose01");
    bbClose01->setGeometry(0, 7, 60, 20);
    connect(bbClose01, &QPushButton::clicked, this, &QWidget::close);
}

void TfmExample1::FormShow()
{
    quizScore = 0;
}

void TfmExample1::FormResize()
{
    const int width = frameGeometry().width();
    bbClose01->move(width - CloseFromRight, bbClose01->y());
    const int left = TfmExample2::Y((width - BoxWidth) * 0.5L);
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

void TfmExample1::Button1Click(QObject* sender)
{
    Q_UNUSED(sender);
    const int attempts = Button1->property("Tag").toInt();
    if (attempts > 0) {
        ShowMessage("Для повторного ввода ответов перезапустите программу");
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
        bbRun01Click(Button1);
    else
        ShowMessage(QString("Вы не набрали нужного количества баллов, только %1 из 10 возможных !")
                        .arg(quizScore));
}

void TfmExample1::PAROLDblClick(QObject* sender)
{
    Q_UNUSED(sender);
    bbRun01Click(PAROL);
}

void TfmExample1::bbRun01Click(QObject* sender)
{
    Q_UNUSED(sender);
    if (!fmExample2)
        fmExample2 = new TfmExample2(this);
    fmExample2->showMaximized();
    fmExample2->raise();
    fmExample2->activateWindow();
    hide();
    ShowMessage("Для просмотра осциллограмм введите частоту сигнала для канала №1, а затем "
                "выберите тип линии передачи!");
}

void TfmExample1::mnuCloseClick(QObject* sender)
{
    Q_UNUSED(sender);
    fmExample->close();
}

void TfmExample1::Help01Click(QObject* sender)
{
    ShowHelp(sender);
}

void TfmExample1::AvtorClick(QObject* sender)
{
    ShowAbout(sender);
}

void TfmExample1::ShowHelp(QObject* sender)
{
    Q_UNUSED(sender);
    ShowHelpViewer(this);
}

void TfmExample1::ShowAbout(QObject* sender)
{
    Q_UNUSED(sender);
    ShowAboutBox(this);
}

void TfmExample1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only a show by the program, not the window system's restore of a minimized window.
    if (!event->spontaneous())
        FormShow();
}

void TfmExample1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfmExample1::closeEvent(QCloseEvent* event)
{
    // Closing the quiz closes the introduction window, and with it the program.
    fmExample->close();
    event->accept();
}
