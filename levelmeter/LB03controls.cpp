// SPDX-License-Identifier: GPL-3.0-or-later
// LB03controls : the level meter window's controls — kinds, captions, hints,
// fonts, places and initial states — and its menu and keyboard order.
#include "levelmeter/LB03.h"

#include "widgets/accessibility.h"
#include "widgets/closebutton.h"
#include "widgets/describe.h"
#include "widgets/diagram.h"
#include "widgets/fonts.h"
#include "widgets/linelist.h"
#include "widgets/panel.h"
#include "widgets/pictures.h"
#include "widgets/place.h"
#include "widgets/pushbutton.h"
#include "widgets/timingbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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
    AddMainMenu("Help3", "Abtor3",
                {[this] { mnuCloseClick(); }, [this] { Help3Click(); }, [this] { Abtor3Click(); }});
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

    PBar3 = MakeRunProgressBar(meter, "PBar3", {75, 97, 150, 16}, ProgressScaleEnd, QStringLiteral("Ход измерения"),
                               QStringLiteral("Показывает ход измерения уровня"));
    progress = RunProgress(PBar3);
    PBar3->setEnabled(false);
    // Disabled only so that it takes no input: it keeps the normal colours.
    QPalette barColours = PBar3->palette();
    barColours.setColor(QPalette::Disabled, QPalette::Highlight,
                        barColours.color(QPalette::Active, QPalette::Highlight));
    PBar3->setPalette(barColours);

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
    // On a transparent ground, so that the panel's colour shows through its white.
    imSxema = MakeDiagramPicture(diagram, DiagramWithoutLabelsPicture,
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

    cbox3 = MakeTimingBox(diagram, "cbox3", {344, 125, 97, 17}, QStringLiteral("Вид синхронизации"));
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
    SetTabChain({bbClose03, bbBack03, cb3, cb2, cb1, cbox3, bLiniy3, edOutput, bbStart3});
    // The first of the order has the focus when the window first appears.
    bbClose03->setFocus();
}
