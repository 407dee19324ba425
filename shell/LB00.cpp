// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/LB00.h"

#include "lab/introduction.h"

#include "widgets/closebutton.h"
#include "widgets/describe.h"
#include "widgets/fonts.h"
#include "widgets/picturebox.h"
#include "widgets/pictures.h"
#include "widgets/place.h"
#include "widgets/placement.h"
#include "widgets/pushbutton.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>

namespace {
// Client size the window takes when restored from maximized.
constexpr int DesignWidth = 507;
constexpr int DesignHeight = 339;
constexpr int MemoWidth = 288;
constexpr int SplitterWidth = 3;
// The buttons stand this far above the window's lower outer edge.
constexpr int ButtonRise = 70;
constexpr int RunLeft = 50;
constexpr int CloseLeft = 125;
}  // namespace

TfmExample::TfmExample()
{
    setObjectName("fmExample");
    setWindowTitle("Лабораторная работа № 2");
    setFont(PixelFont("MS Sans Serif", 10));

    auto* client = Make<QWidget>(this, "client");
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = Make<QSplitter>(client, "Splitter1", Qt::Horizontal);
    Splitter1->setHandleWidth(SplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1);
    BuildPicture();
    BuildMemo();
    // The picture takes whatever the memo leaves.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({DesignWidth - SplitterWidth - MemoWidth, MemoWidth});
    setCentralWidget(client);
    BuildButtons(client);

    setTabOrder(bbRun, bbClose);
    setTabOrder(bbClose, mm1);
    bbRun->setFocus();
    resize(DesignWidth, DesignHeight);
}

void TfmExample::BuildPicture()
{
    // The title picture, stretched to the area, drawn whenever it is painted.
    imName = Make<PictureBox>(Splitter1, "imName", TitlePicture, QColor(Qt::white));
    // The picture follows the area, never the other way round.
    imName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imName->setMinimumSize(1, 1);
    Describe(imName, "Лабораторная работа «Лорвен»", "Титульный рисунок программы");
    Splitter1->addWidget(imName);
}

void TfmExample::BuildMemo()
{
    mm1 = Make<QPlainTextEdit>(Splitter1, "mm1");
    mm1->setReadOnly(true);
    // Read-only, yet the arrow keys move a caret and Shift selects, so that a
    // screen reader reads by line and word and Ctrl+C copies.
    mm1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mm1->setLineWrapMode(QPlainTextEdit::NoWrap);
    mm1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mm1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mm1->setFont(PixelFont("Times New Roman", 15, FontStyle::Bold));
    QPalette palette = mm1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, QColor(0, 0, 128));
    mm1->setPalette(palette);
    QStringList lines;
    for (const char* line : IntroLines)
        lines << QString::fromUtf8(line);
    mm1->setPlainText(lines.join('\n'));
    Describe(mm1, "Краткое описание лабораторной работы", "Цель и план лабораторной работы");
    Splitter1->addWidget(mm1);
}

void TfmExample::BuildButtons(QWidget* client)
{
    bbRun = MakePushButton(client, "bbRun", {RunLeft, 0, 60, 25}, " Далее >");
    connect(bbRun, &QPushButton::clicked, this, &TfmExample::bbRunClick);
    Describe(bbRun, "Далее", "Переходит к допуску: вопросам по лабораторной работе");
    bbClose = MakeCloseButton(client, "bbClose", "Выход", {CloseLeft, 0, 61, 25});
    Describe(bbClose, {}, "Завершает работу программы");
    // The cancel button: Esc presses it while either of the two buttons has
    // the focus (not while the description's text box has it).
    for (QPushButton* button : {bbRun, bbClose}) {
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), button, nullptr, nullptr,
                                     Qt::WidgetShortcut);
        connect(escape, &QShortcut::activated, bbRun, &QPushButton::click);
    }

    // They float over the picture, outside the splitter's layout.
    bbRun->raise();
    bbClose->raise();
}

void TfmExample::FormActivate()
{
    const int top = SeenOuterSize(this).height() - ButtonRise;
    bbClose->move(CloseLeft, top);
    bbRun->move(RunLeft, top);
}

void TfmExample::bbRunClick()
{
    emit nextRequested();
}

void TfmExample::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// A fixed single border: in its normal state the window keeps its design
// size, whatever the user drags. It is not fixed by size limits, since a
// window manager then refuses to maximize the window at all.
void TfmExample::KeepDesignSizeWhenNormal()
{
    const QSize design(DesignWidth, DesignHeight);
    if (windowState() == Qt::WindowNoState && isVisible() && size() != design)
        QTimer::singleShot(0, this, [this, design] {
            if (windowState() == Qt::WindowNoState)
                resize(design);
        });
}

void TfmExample::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormActivate();
    KeepDesignSizeWhenNormal();
}

void TfmExample::closeEvent(QCloseEvent* event)
{
    // The main window: the window flow ends the program.
    event->accept();
    emit closed();
}
