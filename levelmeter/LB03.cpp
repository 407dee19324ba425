// SPDX-License-Identifier: GPL-3.0-or-later
// LB03 : the level meter window — building its controls, its layout on the
// outer width, the measurement, and its part in the window flow.
#include "levelmeter/LB03.h"

#include "engine/line.h"
#include "engine/receiver.h"
#include "engine/runs.h"
#include "engine/tracetext.h"
#include "engine/waveform.h"
#include "widgets/accessibility.h"
#include "widgets/closebutton.h"
#include "widgets/describe.h"
#include "widgets/entryhistory.h"
#include "widgets/fonts.h"
#include "widgets/linelist.h"
#include "widgets/messagebox.h"
#include "widgets/panel.h"
#include "widgets/pictures.h"
#include "widgets/place.h"
#include "widgets/pushbutton.h"
#include "widgets/timingbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int MeterWidth = 300;      // Panel5, centred on the outer width
constexpr int DiagramWidth = 794;    // Panel6 and imSxema, centred when there is room
constexpr int DiagramHeight = 153;
constexpr int BottomPanelHeight = 158;   // Panel2
constexpr int ButtonPanelHeight = 23;    // Panel1

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, const QString& hint)
{
    auto* box = Place<QCheckBox>(parent, name, {left, top, width, 17}, caption);
    box->setToolTip(hint);
    return box;
}

}  // namespace

TfmExample3::TfmExample3(QWidget* owner) : MenuWindow(owner)
{
    setObjectName(QStringLiteral("fmExample3"));
    setWindowTitle(QStringLiteral("Лабораторная работа №2"));
    setFont(PixelFont("MS Sans Serif", 11));
    BuildMenu();

    auto* client = Make<QWidget>(this, "client");
    auto* rows = new QVBoxLayout(client);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* panel4 = Make<Panel>(client, "Panel4", Panel::Frame{Bevel::Lowered, Bevel::Raised, true});
    auto* panel2 = Make<Panel>(client, "Panel2", Panel::Frame{Bevel::Raised, Bevel::None, true});
    auto* panel1 = Make<Panel>(client, "Panel1", Panel::Frame{Bevel::Raised, Bevel::Raised});
    panel2->setFixedHeight(BottomPanelHeight);
    panel1->setFixedHeight(ButtonPanelHeight);
    rows->addWidget(panel4, 1);
    rows->addWidget(panel2);
    rows->addWidget(panel1);
    // Panel3 lies over Panel4 outside the row layout, but under the diagram's
    // panel, which it would hide in a low window; FormShow sets its width.
    Panel3 = Place<Panel>(client, "Panel3", {8, 264, 777, 73}, Panel::Frame{});
    Panel3->stackUnder(panel2);
    setCentralWidget(client);

    BuildMeter(panel4->Client());
    BuildDiagram(panel2->Client());
    BuildButtons(panel1->Client());
    SetTabOrder();
    for (QCheckBox* box : {cb1, cb2, cb3, cbox3})
        connect(box, &QCheckBox::toggled, this, &TfmExample3::ReadingMayBeStale);
    connect(bLiniy3, &QComboBox::currentIndexChanged, this, &TfmExample3::ReadingMayBeStale);

    resize(860, 560);
    setWindowState(Qt::WindowMaximized);
}

void TfmExample3::BuildMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    const MainMenu menu = AddMainMenu("Help3", "Abtor3",
                                      {[this] { mnuCloseClick(); }, [this] { Help3Click(); },
                                       [this] { Abtor3Click(); }});
    N1 = menu.file;
    N2 = menu.help;
    mnuClose = menu.close;
    Help3 = menu.helpItem;
    Abtor3 = menu.about;
}

void TfmExample3::BuildMeter(QWidget* meterArea)
{
    Panel5 = Place<Panel>(meterArea, "Panel5", {280, 88, MeterWidth, 166}, Panel::Frame{Bevel::Raised});
    Panel5->setToolTip(QStringLiteral("Децибельник (Неперметр)"));
    QWidget* meter = Panel5->Client();

    Label1 = Place<QLabel>(meter, "Label1", {48, 8, 222, 21}, QStringLiteral("ИЗМЕРИТЕЛЬ УРОВНЯ"));
    Label1->setFont(PixelFont("Garamond", 19, FontStyle::Bold));

    edOutput = Place<QLineEdit>(meter, "edOutput", {80, 41, 137, 32});
    edOutput->setReadOnly(true);
    ReadOnlyField(edOutput);
    edOutput->setFont(PixelFont("Arial", 21, FontStyle::Bold));
    Describe(edOutput, QStringLiteral("Показание измерителя уровня"),
             QStringLiteral("Уровень на выходе второго канала в децибелах"));

    PBar3 = Place<QProgressBar>(meter, "PBar3", {75, 97, 150, 16});
    progress = RunProgress(PBar3);
    PBar3->setRange(0, 10);
    PBar3->setValue(0);
    PBar3->setTextVisible(false);
    PBar3->setEnabled(false);
    // Disabled only so that it takes no input: it keeps the normal colours.
    QPalette barColours = PBar3->palette();
    barColours.setColor(QPalette::Disabled, QPalette::Highlight,
                        barColours.color(QPalette::Active, QPalette::Highlight));
    PBar3->setPalette(barColours);
    Describe(PBar3, QStringLiteral("Ход измерения"), QStringLiteral("Показывает ход измерения уровня"));
    PBar3->hide();

    bbStart3 = MakePushButton(meter, "bbStart3", {96, 128, 97, 25}, QStringLiteral("Измерить"));
    bbStart3->setFont(PixelFont("Times New Roman", 16));
    bbStart3->setToolTip(QStringLiteral("Запуск децибельника"));
    connect(bbStart3, &QPushButton::clicked, this, &TfmExample3::cb4Click);
}

void TfmExample3::BuildDiagram(QWidget* diagramBar)
{
    Panel6 = Place<Panel>(diagramBar, "Panel6", {0, 0, DiagramWidth, DiagramHeight}, Panel::Frame{});
    // Same colour as Panel2 below it; left unfilled so that Panel2's bevel stays whole.
    Panel6->setAutoFillBackground(false);
    QWidget* diagram = Panel6->Client();
    // At its natural size on a transparent ground, so that the panel's colour
    // shows through its white.
    imSxema = Place<QLabel>(diagram, "imSxema", {0, 0, DiagramWidth, DiagramHeight});
    imSxema->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ShowPicture(imSxema, DiagramWithoutLabelsPicture);
    Describe(imSxema, QStringLiteral("Структурная схема"),
             QStringLiteral("Структурная схема системы передачи АИМ-ВР с переключателями измерения"));

    cb1 = MakeCheckBox(diagram, "cb1", QStringLiteral("cb1"), 65, 10, 15, QStringLiteral("вкл/выкл сигнал f1"));
    cb2 = MakeCheckBox(diagram, "cb2", QStringLiteral("cb2"), 65, 50, 15, QStringLiteral("вкл/выкл сигнал f2"));
    cb3 = MakeCheckBox(diagram, "cb3", QStringLiteral("cb3"), 65, 87, 15,
                       QStringLiteral("вкл/выкл сигналы f3 и СИ"));
    // Only their boxes show, not their captions: each is named by the signal it switches.
    Describe(cb1, QStringLiteral("Сигнал f1"));
    Describe(cb2, QStringLiteral("Сигнал f2"));
    Describe(cb3, QStringLiteral("Сигнал f3 и синхроимпульсы"));

    bLiniy3 = MakeLineList(diagram, "bLiniy3", {336, 70, 105, 22});
    // Only the user's choice measures: FormShow's selection of the blank item must not.
    connect(bLiniy3, &QComboBox::activated, this, &TfmExample3::cb4Click);

    cbox3 = MakeCheckBox(diagram, "cbox3", QStringLiteral("Синфазно"), 344, 125, 97,
                         QStringLiteral("Вид синхронизации"));
    // Named by what a tick means: the caption changes with the state.
    Describe(cbox3, QStringLiteral("Синфазная работа"));
    cbox3->setChecked(true);
    // clicked comes after the box has changed its state.
    connect(cbox3, &QCheckBox::clicked, this, &TfmExample3::cb4Click);
}

void TfmExample3::BuildButtons(QWidget* buttonBar)
{
    const QFont buttonFont = PixelFont("Arial", 11);
    bbBack03 = MakePushButton(buttonBar, "bbBack03", {267, 2, 60, 20}, QStringLiteral("< Назад"));
    bbBack03->setFont(buttonFont);
    bbBack03->setToolTip(QStringLiteral("Назад к осциллографу !"));
    Describe(bbBack03, QStringLiteral("Назад"));
    connect(bbBack03, &QPushButton::clicked, this, &TfmExample3::bbBack03Click);

    bbClose03 = MakeCloseButton(buttonBar, "bbClose03", QStringLiteral("&Выход"), {416, 2, 61, 20});
    bbClose03->setFont(buttonFont);
    bbClose03->setToolTip(QStringLiteral("Домо-о-й !!!"));
}

void TfmExample3::SetTabOrder()
{
    const QWidget* order[] = {bbClose03, bbBack03, cb3, cb2, cb1, cbox3, bLiniy3, edOutput, bbStart3};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    // The first of the order has the focus when the window first appears.
    bbClose03->setFocus();
}

void TfmExample3::FormShow()
{
    const int w = frameGeometry().width();
    Panel5->move(TruncatedPixels((w - MeterWidth) * 0.5L), Panel5->y());
    if (w > DiagramWidth) {
        Panel3->resize(w - 20, Panel3->height());
        Panel6->move(TruncatedPixels((w - DiagramWidth) * 0.5L), Panel6->y());
    } else {
        Panel3->resize(DiagramWidth, Panel3->height());
        Panel6->move(0, Panel6->y());
    }
    bbClose03->move(w - 100, bbClose03->y());
    bbBack03->move(w - 300, bbBack03->y());
    bLiniy3->setCurrentIndex(BlankLine);
    cb1->setChecked(false);
    cb2->setChecked(false);
    cb3->setChecked(false);
}

LevelSettings TfmExample3::Settings() const
{
    LevelSettings settings;
    settings.syncOffset = cbox3->isChecked() ? InPhaseOffset : OutOfPhaseOffset;
    settings.channel1On = cb1->isChecked();
    settings.channel2On = cb2->isChecked();
    settings.channel3On = cb3->isChecked();
    settings.lineType = LineTypeOfItem(bLiniy3->currentIndex());
    return settings;
}

void TfmExample3::cb4Click()
{
    ResetEntry(edOutput);
    ShowTiming(cbox3);
    const LevelSettings settings = Settings();
    Announce(QStringLiteral("Идёт измерение"));
    const LevelReading result = MeasureLevel(settings, *this);
    const std::string separator = QLocale().decimalPoint().toStdString();
    reading = LevelText(result, separator);
    edOutput->setText(QString::fromStdString(reading));
    measured = settings;
    handedOver = false;
    Announce(QString::fromStdString(LevelAnnouncement(reading, settings)));
}

// The reading is announced without moving the focus: it leads the
// description of the reading field and of every control a measurement is
// started or set up with, and a screen reader speaks a change of the
// focused control's description.
void TfmExample3::Announce(const QString& said)
{
    edOutput->setAccessibleDescription(said);
    for (QWidget* control : {static_cast<QWidget*>(bbStart3), static_cast<QWidget*>(bLiniy3),
                             static_cast<QWidget*>(cbox3), static_cast<QWidget*>(cb1), static_cast<QWidget*>(cb2),
                             static_cast<QWidget*>(cb3)})
        control->setAccessibleDescription(control->toolTip() == control->accessibleName()
                                              ? said
                                              : said + QStringLiteral(". ") + control->toolTip());
}

// A switch, line or timing changed since the reading: the reading stays, as
// the meter keeps it until the next measurement, but it is said to be stale.
void TfmExample3::ReadingMayBeStale()
{
    if (!measured)
        return;
    const LevelSettings now = Settings();
    const bool same = now.channel1On == measured->channel1On && now.channel2On == measured->channel2On &&
                      now.channel3On == measured->channel3On && now.lineType == measured->lineType &&
                      now.syncOffset == measured->syncOffset;
    Announce(QString::fromStdString(same ? LevelAnnouncement(reading, *measured)
                                         : StaleLevelAnnouncement(reading, *measured)));
}

bool TfmExample3::TakeMeasuredRun(LevelSettings& settings)
{
    if (handedOver || !measured)
        return false;
    settings = *measured;
    handedOver = true;
    return true;
}

void TfmExample3::bbBack03Click()
{
    emit backRequested();
}

void TfmExample3::mnuCloseClick()
{
    emit exitRequested();
}

void TfmExample3::Help3Click()
{
    emit helpRequested();
}

void TfmExample3::Abtor3Click()
{
    emit aboutRequested();
}


void TfmExample3::showEvent(QShowEvent* event)
{
    MenuWindow::showEvent(event);
    FormShow();
}

void TfmExample3::resizeEvent(QResizeEvent* event)
{
    MenuWindow::resizeEvent(event);
    FormShow();
}

void TfmExample3::Rejected(const std::string& message)
{
    ShowMessage(QString::fromStdString(message), this);
}

void TfmExample3::Started()
{
    progress.Started(this);
}

void TfmExample3::Progress(int position)
{
    progress.Progress(position);
}

void TfmExample3::Finished()
{
    progress.Finished();
}
