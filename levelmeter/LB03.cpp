// LB03 : the level meter window — building its controls, its layout on the
// outer width, the measurement, and its part in the window flow.
#include "levelmeter/LB03.h"

#include "engine/runs.h"
#include "levelmeter/bevelpanel.h"
#include "oscilloscope/LB02.h"
#include "shell/LB00.h"
#include "shell/LB01.h"
#include "shell/messagebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QVBoxLayout>

TfmExample3* fmExample3 = nullptr;

namespace {

constexpr int MeterWidth = 300;      // Panel5, centred on the outer width
constexpr int DiagramWidth = 794;    // Panel6 and imSxema, centred when there is room
constexpr int DiagramHeight = 153;
constexpr int BottomPanelHeight = 158;   // Panel2
constexpr int ButtonPanelHeight = 23;    // Panel1
constexpr int BlankLineItem = 3;
constexpr char DiagramPicture[] = ":/assets/diagram_nolabels.svg";

using Bevel = BevelPanel::Bevel;

QFont PixelFont(const char* family, int pixels, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

template <class Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// The diagram at its natural size on a transparent ground, so that the
// panel's colour shows through its white.
QPixmap DiagramPixmap()
{
    QSvgRenderer renderer{QString::fromLatin1(DiagramPicture)};
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(renderer.defaultSize());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, const QString& hint)
{
    auto* box = Place(new QCheckBox(caption, parent), name, left, top, width, 17);
    box->setToolTip(hint);
    return box;
}

}  // namespace

TfmExample3::TfmExample3(QWidget* owner) : QMainWindow(owner)
{
    setObjectName(QStringLiteral("fmExample3"));
    setWindowTitle(QStringLiteral("Лабораторная работа №2"));
    setFont(PixelFont("MS Sans Serif", 11));
    BuildMenu();

    auto* client = new QWidget(this);
    auto* rows = new QVBoxLayout(client);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* panel4 = new BevelPanel(client, QStringLiteral("Panel4"), Bevel::Lowered, Bevel::Raised, true);
    auto* panel2 = new BevelPanel(client, QStringLiteral("Panel2"), Bevel::Raised, Bevel::None, true);
    auto* panel1 = new BevelPanel(client, QStringLiteral("Panel1"), Bevel::Raised, Bevel::Raised);
    panel2->setFixedHeight(BottomPanelHeight);
    panel1->setFixedHeight(ButtonPanelHeight);
    rows->addWidget(panel4, 1);
    rows->addWidget(panel2);
    rows->addWidget(panel1);
    // Panel3 lies over Panel4 outside the row layout, but under the diagram's
    // panel, which it would hide in a low window; FormShow sets its width.
    Panel3 = Place(new BevelPanel(client, QStringLiteral("Panel3"), Bevel::None), "Panel3", 8, 264, 777, 73);
    Panel3->stackUnder(panel2);
    setCentralWidget(client);

    BuildMeter(panel4);
    BuildDiagram(panel2);
    BuildButtons(panel1);
    SetTabOrder();

    resize(860, 560);
    setWindowState(Qt::WindowMaximized);
}

void TfmExample3::BuildMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    N1 = menuBar()->addMenu(QStringLiteral("Файл"));
    N1->setObjectName(QStringLiteral("N1"));
    mnuClose = N1->addAction(QStringLiteral("Выход"), this, &TfmExample3::mnuCloseClick);
    mnuClose->setObjectName(QStringLiteral("mnuClose"));
    N2 = menuBar()->addMenu(QStringLiteral("?"));
    N2->setObjectName(QStringLiteral("N2"));
    Help3 = N2->addAction(QStringLiteral("Справка"), this, &TfmExample3::Help3Click);
    Help3->setObjectName(QStringLiteral("Help3"));
    Abtor3 = N2->addAction(QStringLiteral("О программе"), this, &TfmExample3::Abtor3Click);
    Abtor3->setObjectName(QStringLiteral("Abtor3"));
}

void TfmExample3::BuildMeter(QWidget* panel4)
{
    Panel5 = Place(new BevelPanel(panel4, QStringLiteral("Panel5"), Bevel::Raised), "Panel5", 280, 88,
                   MeterWidth, 166);
    Panel5->setToolTip(QStringLiteral("Децибельник (Неперметр)"));

    Label1 = Place(new QLabel(QStringLiteral("ИЗМЕРИТЕЛЬ УРОВНЯ"), Panel5), "Label1", 48, 8, 222, 21);
    QFont title = PixelFont("Garamond", 19, true);
    // Without Garamond itself, Linux Libertine is the nearest old-style face
    // whose bold has Cyrillic.
    title.setFamilies({QStringLiteral("Garamond"), QStringLiteral("Linux Libertine O")});
    Label1->setFont(title);

    edOutput = Place(new QLineEdit(Panel5), "edOutput", 80, 41, 137, 32);
    edOutput->setReadOnly(true);
    edOutput->setFont(PixelFont("Arial", 21, true));

    PBar3 = Place(new QProgressBar(Panel5), "PBar3", 75, 97, 150, 16);
    PBar3->setRange(0, 10);
    PBar3->setValue(0);
    PBar3->setTextVisible(false);
    PBar3->setEnabled(false);
    // Disabled only so that it takes no input: it keeps the normal colours.
    QPalette barColours = PBar3->palette();
    barColours.setColor(QPalette::Disabled, QPalette::Highlight,
                        barColours.color(QPalette::Active, QPalette::Highlight));
    PBar3->setPalette(barColours);
    PBar3->hide();

    bbStart3 = Place(new QPushButton(QStringLiteral("Измерить"), Panel5), "bbStart3", 96, 128, 97, 25);
    bbStart3->setFont(PixelFont("Times New Roman", 16));
    bbStart3->setToolTip(QStringLiteral("Запуск децибельника"));
    connect(bbStart3, &QPushButton::clicked, this, &TfmExample3::cb4Click);
}

void TfmExample3::BuildDiagram(QWidget* panel2)
{
    Panel6 = Place(new BevelPanel(panel2, QStringLiteral("Panel6"), Bevel::None), "Panel6", 0, 0,
                   DiagramWidth, DiagramHeight);
    // Same colour as Panel2 below it; left unfilled so that Panel2's border stays whole.
    Panel6->setAutoFillBackground(false);
    imSxema = Place(new QLabel(Panel6), "imSxema", 0, 0, DiagramWidth, DiagramHeight);
    imSxema->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imSxema->setPixmap(DiagramPixmap());

    cb1 = MakeCheckBox(Panel6, "cb1", QStringLiteral("cb1"), 65, 10, 15, QStringLiteral("вкл/выкл сигнал f1"));
    cb2 = MakeCheckBox(Panel6, "cb2", QStringLiteral("cb2"), 65, 50, 15, QStringLiteral("вкл/выкл сигнал f2"));
    cb3 = MakeCheckBox(Panel6, "cb3", QStringLiteral("cb3"), 65, 87, 15,
                       QStringLiteral("вкл/выкл сигналы f3 и СИ"));

    bLiniy3 = Place(new QComboBox(Panel6), "bLiniy3", 336, 70, 105, 22);
    bLiniy3->setToolTip(QStringLiteral("Тип линии"));
    bLiniy3->setFont(PixelFont("Times New Roman", 11));
    bLiniy3->setMaxVisibleItems(4);
    bLiniy3->addItems({QStringLiteral("Идеальная"), QStringLiteral("Линейные искажения"),
                       QStringLiteral("Нелинейные искажения"), QString(15, QLatin1Char(' '))});
    // A plain item delegate: the menu-like one of some styles ignores the item height.
    bLiniy3->setItemDelegate(new QStyledItemDelegate(bLiniy3));
    for (int i = 0; i < bLiniy3->count(); ++i)
        bLiniy3->setItemData(i, QSize(0, 14), Qt::SizeHintRole);
    QPalette white = bLiniy3->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    bLiniy3->setPalette(white);
    bLiniy3->setCurrentIndex(-1);
    // Only the user's choice measures: FormShow's selection of the blank item must not.
    connect(bLiniy3, &QComboBox::activated, this, &TfmExample3::cb4Click);

    cbox3 = MakeCheckBox(Panel6, "cbox3", QStringLiteral("Синфазно"), 344, 125, 97,
                         QStringLiteral("Вид синхронизации"));
    cbox3->setChecked(true);
    // clicked comes after the box has changed its state.
    connect(cbox3, &QCheckBox::clicked, this, &TfmExample3::cb4Click);
}

void TfmExample3::BuildButtons(QWidget* panel1)
{
    const QFont buttonFont = PixelFont("Arial", 11);
    bbBack03 = Place(new QPushButton(QStringLiteral("< Назад"), panel1), "bbBack03", 267, 2, 60, 20);
    bbBack03->setFont(buttonFont);
    bbBack03->setToolTip(QStringLiteral("Назад к осциллографу !"));
    connect(bbBack03, &QPushButton::clicked, this, &TfmExample3::bbBack03Click);

    bbClose03 = Place(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                      QStringLiteral("&Выход"), panel1),
                      "bbClose03", 416, 2, 61, 20);
    bbClose03->setFont(buttonFont);
    bbClose03->setToolTip(QStringLiteral("Домо-о-й !!!"));
    connect(bbClose03, &QPushButton::clicked, this, &QWidget::close);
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
    Panel5->move(TfmExample2::Y((w - MeterWidth) * 0.5L), Panel5->y());
    if (w > DiagramWidth) {
        Panel3->resize(w - 20, Panel3->height());
        Panel6->move(TfmExample2::Y((w - DiagramWidth) * 0.5L), Panel6->y());
    } else {
        Panel3->resize(DiagramWidth, Panel3->height());
        Panel6->move(0, Panel6->y());
    }
    bbClose03->move(w - 100, bbClose03->y());
    bbBack03->move(w - 300, bbBack03->y());
    bLiniy3->setCurrentIndex(BlankLineItem);
    cb1->setChecked(false);
    cb2->setChecked(false);
    cb3->setChecked(false);
}

void TfmExample3::cb4Click()
{
    edOutput->clear();
    LevelSettings settings;
    if (cbox3->isChecked()) {
        cbox3->setText(QStringLiteral("Синфазно"));
        settings.syncOffset = 0;
    } else {
        cbox3->setText(QStringLiteral("Несинфазно"));
        settings.syncOffset = 3;
    }
    settings.channel1On = cb1->isChecked();
    settings.channel2On = cb2->isChecked();
    settings.channel3On = cb3->isChecked();
    settings.lineType = bLiniy3->currentIndex();
    const LevelReading reading = MeasureLevel(settings, *this);
    const std::string separator = QLocale().decimalPoint().toStdString();
    edOutput->setText(QString::fromStdString(LevelText(reading, separator)));
}

void TfmExample3::bbBack03Click()
{
    fmExample2->showMaximized();
    fmExample2->raise();
    fmExample2->activateWindow();
    fmExample2->RefreshPoint();
    hide();
}

void TfmExample3::mnuCloseClick()
{
    fmExample->close();
}

void TfmExample3::Help3Click()
{
    fmExample1->ShowHelp(sender());
}

void TfmExample3::Abtor3Click()
{
    fmExample1->ShowAbout(sender());
}

void TfmExample3::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TfmExample3::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormShow();
}

void TfmExample3::closeEvent(QCloseEvent* event)
{
    fmExample2->close();
    QMainWindow::closeEvent(event);
}

void TfmExample3::Rejected(const std::string& message)
{
    ShowMessage(QString::fromStdString(message));
}

void TfmExample3::Started()
{
    PBar3->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The run holds the event loop, so the bar is painted here or not at all.
    PBar3->repaint();
}

void TfmExample3::Progress(int position)
{
    PBar3->setValue(position);
    PBar3->repaint();
}

void TfmExample3::Finished()
{
    PBar3->setValue(0);
    PBar3->hide();
    QApplication::restoreOverrideCursor();
}
