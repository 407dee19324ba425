// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/LBHelp.h"

#include "help/helpfile.h"
#include "help/helpkeys.h"
#include "rtf/rtfreader.h"
#include "widgets/accessibility.h"
#include "widgets/closebutton.h"
#include "widgets/describe.h"
#include "widgets/fonts.h"
#include "widgets/messagebox.h"
#include "widgets/panel.h"
#include "widgets/place.h"
#include "widgets/placement.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr QSize OuterSize(515, 320);
constexpr int PanelHeight = 33;
constexpr QRect CloseButtonGeometry(0, 7, 60, 20);  // its left is set by FormShow
constexpr int CloseButtonFromRight = 100;
}  // namespace

TfmExample4::TfmExample4(QWidget* owner) : QWidget(owner, Qt::Window)
{
    // A window of its own to a screen reader, named by its title.
    AnnounceAs(this, QAccessible::Window);
    setObjectName(QStringLiteral("fmExample4"));
    setWindowTitle(QStringLiteral("Справочная система"));
    setFont(PixelFont("MS Sans Serif", 10));
    resize(OuterSize);

    edOutput = Make<QTextEdit>(this, "edOutput");
    edOutput->setReadOnly(true);
    // Caret browsing: the arrow keys move a caret, Shift selects, Ctrl+C copies.
    edOutput->setTextInteractionFlags(edOutput->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    edOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text is never laid out narrower than the reader's estimate assumed.
    edOutput->setMinimumWidth(RtfLayoutWidth + 2 * edOutput->frameWidth()
                              + edOutput->verticalScrollBar()->sizeHint().width());
    QPalette palette = edOutput->palette();
    palette.setColor(QPalette::Base, Qt::white);
    edOutput->setPalette(palette);
    Describe(edOutput, QStringLiteral("Текст справки"),
             QStringLiteral("Справка по лабораторной работе. Ctrl+стрелка вниз и вверх — к следующему и "
                            "предыдущему заголовку, Enter на строке содержания — к её разделу, Esc закрывает справку"));
    AddHelpKeys(edOutput);

    // A raised one-pixel bevel, as every panel of the program is built.
    Panel1 = Make<Panel>(this, "Panel1", Panel::Frame{Bevel::Raised});
    Panel1->setFixedHeight(PanelHeight);

    bbClose = MakeCloseButton(Panel1->Client(), "bbClose", QStringLiteral("&Выход"), CloseButtonGeometry);
    bbClose->setIconSize(QSize(12, 12));
    Describe(bbClose, {}, QStringLiteral("Закрывает справку"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edOutput);
    layout->addWidget(Panel1);

    // 515 × 320 with its frame, centred, when first shown; later where the user left it.
    PlaceOnFirstShow(this, OuterSize);
}

void TfmExample4::FormShow()
{
    bbClose->move(frameGeometry().width() - CloseButtonFromRight, CloseButtonGeometry.top());
}

void TfmExample4::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfmExample4::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormShow();
}

HelpLoad TfmExample4::LoadHelpFile(const QString& path)
{
    const HelpLoad load = ReadHelpFile(path, *edOutput->document());
    if (load.kind == HelpLoad::Shown)
        edOutput->moveCursor(QTextCursor::Start);
    else
        ShowMessage(load.message, this);
    return load;
}
