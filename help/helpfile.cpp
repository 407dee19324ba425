// SPDX-License-Identifier: GPL-3.0-or-later
// helpfile : the help file read whole, what stands under its name checked
// first, and each refusal put in the user's words.
#include "help/helpfile.h"

#include "files/filefailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>


namespace {

// Why a file could not be read, in the user's words: from the system's error
// number where the system gives one (the cause every message of the program
// takes), else from what Qt knows of it.
QString ReadFailure(int error, QFileDevice::FileError kind)
{
    if (error != 0)
        return QString::fromStdString(FileFailureCause(error, FileAction::Read));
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
    if (QFileInfo(path).isDir())
        return ReadFailure(EISDIR, QFileDevice::NoError);
    return QString::fromStdString(NotAFileCause(QFile::encodeName(path).toStdString()));
}

QString NotRtfText(const QString& path, const QString& format)
{
    return QStringLiteral("Файл справки %1 — не RTF, а %2.\n"
                          "Откройте его в текстовом редакторе и сохраните в формате RTF.")
        .arg(Named(path), format);
}

// An empty file would open an empty viewer, which looks like a fault of the program.
QString EmptyText(const QString& path)
{
    return QStringLiteral("Файл справки %1 пуст: в нём нет ни одного знака.").arg(Named(path));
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

HelpLoad Refused(HelpLoad::Kind kind, const QString& message, const RtfOutcome& outcome = {})
{
    return HelpLoad{kind, message, outcome};
}

}  // namespace

bool HelpFileExists(const QString& path)
{
    // A link counts even when it leads nowhere or round in a loop.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString HelpFileMissingText(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("Файл справки не найден");
    return QStringLiteral("Файл справки %1 не найден.").arg(Named(path));
}

HelpLoad FindHelpFile(const QString& path)
{
    return HelpFileExists(path) ? HelpLoad{} : Refused(HelpLoad::Missing, HelpFileMissingText());
}

HelpLoad ReadHelpFile(const QString& path, QTextDocument& document)
{
    if (HelpLoad found = FindHelpFile(path); found.kind != HelpLoad::Shown)
        return found;
    QByteArray data;
    if (const QString why = ReadHelpBytes(path, data); !why.isEmpty())
        return Refused(HelpLoad::Unreadable, why);
    if (data.isEmpty())
        return Refused(HelpLoad::Empty, EmptyText(path));
    const RtfOutcome outcome = ReadRtfOrText(data, document);
    if (outcome.result == RtfResult::TooLarge)
        return Refused(HelpLoad::TooLarge, TooLargeText(path, outcome.limit), outcome);
    if (outcome.result == RtfResult::NotRtf)
        return Refused(HelpLoad::NotRtf, NotRtfText(path, outcome.format), outcome);
    return HelpLoad{HelpLoad::Shown, {}, outcome};
}
