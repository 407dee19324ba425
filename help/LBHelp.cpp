// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/LBHelp.h"

#include "help/rtfreader.h"
#include "widgets/closebutton.h"
#include "widgets/describe.h"
#include "widgets/fonts.h"
#include "widgets/messagebox.h"
#include "widgets/place.h"
#include "widgets/placement.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr QSize OuterSize(515, 320);
constexpr int PanelHeight = 33;
constexpr QRect CloseButtonGeometry(0, 7, 60, 20);  // its left is set by FormShow
constexpr int CloseButtonFromRight = 100;

QString ReadErrorText(const QFile& file)
{
    return QStringLiteral("Не удалось прочитать файл справки %1:\n%2")
        .arg(QString::fromLatin1(HelpFileName), file.errorString());
}

QString TooLargeText()
{
    return QStringLiteral("Файл справки %1 слишком велик для просмотра: больше %2 МБ или %3 строк.")
        .arg(QString::fromLatin1(HelpFileName))
        .arg(RtfMaxBytes / (1024 * 1024))
        .arg(RtfMaxLines);
}
}  // namespace

bool HelpFileExists()
{
    return QFileInfo(QString::fromLatin1(HelpFileName)).isFile();
}

TfmExample4::TfmExample4(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("fmExample4"));
    setWindowTitle(QStringLiteral("Справочная система"));
    setFont(PixelFont("MS Sans Serif", 10));
    resize(OuterSize);

    edOutput = Make<QTextEdit>(this, "edOutput");
    edOutput->setReadOnly(true);
    edOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = edOutput->palette();
    palette.setColor(QPalette::Base, Qt::white);
    edOutput->setPalette(palette);
    Describe(edOutput, QStringLiteral("Текст справки"), QStringLiteral("Справка по лабораторной работе"));

    Panel1 = Make<QFrame>(this, "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(PanelHeight);

    bbClose = MakeCloseButton(Panel1, "bbClose", QStringLiteral("&Выход"), CloseButtonGeometry);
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

void TfmExample4::LoadHelpFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(ReadErrorText(file));
        return;
    }
    // One byte more than the reader takes tells a file that is too large.
    const QByteArray data = file.read(RtfMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        ShowMessage(ReadErrorText(file));
        return;
    }
    if (LoadRtfOrText(data, *edOutput->document()) == RtfResult::TooLarge) {
        ShowMessage(TooLargeText());
        return;
    }
    edOutput->moveCursor(QTextCursor::Start);
}
