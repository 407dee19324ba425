// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/LBHelp.h"

#include "help/helpkeys.h"
#include "rtf/rtfreader.h"
#include "widgets/accessibility.h"
#include "widgets/closebutton.h"
#include "widgets/describe.h"
#include "widgets/fonts.h"
#include "widgets/messagebox.h"
#include "widgets/place.h"
#include "widgets/placement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
constexpr QSize OuterSize(515, 320);
constexpr int PanelHeight = 33;
constexpr QRect CloseButtonGeometry(0, 7, 60, 20);  // its left is set by FormShow
constexpr int CloseButtonFromRight = 100;

// Why a file could not be read, in the user's words: from the system's error
// number where the system gives one, else from what Qt knows of it.
QString ReadFailure(int error, QFileDevice::FileError kind)
{
    switch (error) {
    case EACCES: case EPERM: return QStringLiteral("нет прав на чтение файла");
    case ENOENT: return QStringLiteral("файл удалён");
    case EISDIR: return QStringLiteral("это папка, а не файл");
    case EIO: return QStringLiteral("ошибка ввода-вывода: диск или носитель неисправен");
    case EMFILE: case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case ELOOP: return QStringLiteral("символические ссылки зациклены");
    case EBUSY: case ETXTBSY: return QStringLiteral("файл занят другой программой");
    case EAGAIN: return QStringLiteral("файл временно недоступен");
    case ENXIO: case ENODEV: return QStringLiteral("устройство с файлом недоступно");
    case EOVERFLOW: case EFBIG: return QStringLiteral("файл слишком велик для чтения");
    default: break;
    }
    switch (kind) {
    case QFileDevice::PermissionsError: return QStringLiteral("нет прав на чтение файла");
    case QFileDevice::ResourceError: return QStringLiteral("не хватает системных ресурсов");
    case QFileDevice::TimeOutError: return QStringLiteral("истекло время ожидания");
    case QFileDevice::ReadError: return QStringLiteral("ошибка чтения");
    default: return QStringLiteral("файл не открывается");
    }
}

// The help file as the messages name it: the path as given.
QString Named(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString ReadErrorText(const QString& path, const QString& why)
{
    return QStringLiteral("Не удалось прочитать файл справки %1:\n%2.").arg(Named(path), why);
}

// Why what stands under the name is no file to read, or empty for a file (or
// for nothing at all, which opening reports). A FIFO would keep the reading
// waiting for a writer, a device could feed it without end: neither is opened.
QString NotAFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return ReadFailure(EISDIR, QFileDevice::NoError);
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISFIFO(st.st_mode))
            return QStringLiteral("это канал (FIFO), а не файл");
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            return QStringLiteral("это устройство, а не файл");
        if (S_ISSOCK(st.st_mode))
            return QStringLiteral("это сокет, а не файл");
    }
#endif
    return {};
}

QString NotRtfText(const QString& path, const QString& format)
{
    return QStringLiteral("Файл справки %1 — не RTF, а %2.\n"
                          "Откройте его в текстовом редакторе и сохраните в формате RTF.")
        .arg(Named(path), format);
}

QString TooLargeText(const QString& path, RtfLimit limit)
{
    QString why;
    switch (limit) {
    case RtfLimit::Bytes: why = QStringLiteral("больше %1 МБ").arg(RtfMaxBytes / (1024 * 1024)); break;
    case RtfLimit::Lines: why = QStringLiteral("больше %1 строк").arg(RtfMaxLines); break;
    case RtfLimit::Height:
        why = QStringLiteral("в окне справки его текст был бы выше %1 пикселей").arg(qint64(RtfMaxHeight));
        break;
    case RtfLimit::Paragraph: why = QStringLiteral("в нём есть абзац длиннее %1 знаков").arg(RtfMaxParagraph); break;
    case RtfLimit::Work: case RtfLimit::None:
        why = QStringLiteral("его текст готовился бы к показу дольше нескольких секунд");
        break;
    }
    return QStringLiteral("Файл справки %1 слишком велик для просмотра: %2.").arg(Named(path), why);
}

// Reads the file whole, up to one byte more than the reader takes, which
// tells a file that is too large; the error text when it cannot.
QString ReadHelpBytes(const QString& path, QByteArray& data)
{
    if (const QString why = NotAFile(path); !why.isEmpty())
        return ReadErrorText(path, why);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int error = errno;
        if (error == ENOENT && QFileInfo(path).isSymLink())
            return ReadErrorText(path, QStringLiteral("символическая ссылка ведёт к несуществующему файлу"));
        return ReadErrorText(path, ReadFailure(error, file.error()));
    }
    errno = 0;
    data = file.read(RtfMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return ReadErrorText(path, ReadFailure(errno, file.error()));
    return {};
}
}  // namespace

bool HelpFileExists(const QString& path)
{
    // A link counts even when it leads nowhere or round in a loop.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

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

HelpLoad TfmExample4::LoadHelpFile(const QString& path)
{
    HelpLoad load;
    QByteArray data;
    load.message = ReadHelpBytes(path, data);
    if (!load.message.isEmpty()) {
        load.kind = HelpLoad::Unreadable;
        ShowMessage(load.message, this);
        return load;
    }
    load.outcome = ReadRtfOrText(data, *edOutput->document());
    if (load.outcome.result == RtfResult::TooLarge || load.outcome.result == RtfResult::NotRtf) {
        const bool tooLarge = load.outcome.result == RtfResult::TooLarge;
        load.kind = tooLarge ? HelpLoad::TooLarge : HelpLoad::NotRtf;
        load.message = tooLarge ? TooLargeText(path, load.outcome.limit) : NotRtfText(path, load.outcome.format);
        ShowMessage(load.message, this);
        return load;
    }
    edOutput->moveCursor(QTextCursor::Start);
    return load;
}
