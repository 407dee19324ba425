// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filefailure.h"

#include <cerrno>

#include <sys/stat.h>

std::string FileFailureCause(int error, FileAction action)
{
    // Only ENOENT, EFBIG and 0 word their cause by direction; this flag picks between reading and
    // the other two actions.
    const bool reading = action == FileAction::Read;
    switch (error) {
    case EACCES:
    case EPERM:
        switch (action) {
        case FileAction::Read: return "нет прав на чтение файла";
        case FileAction::Write: return "нет прав на запись";
        case FileAction::MakeFolder: return "нет прав на создание папки";
        }
        // This is reached only if action is none of the three values; it then falls to the
        // numbered message.
        break;
    // When writing or making a folder, a missing entry is reported as a missing folder on the
    // path.
    case ENOENT: return reading ? "нет такого файла" : "нет такой папки";
    case ENOTDIR: return "часть пути — не папка, а файл";
    case EISDIR: return "это папка, а не файл";
    case ENOSPC: return "диск переполнен";
#ifdef EDQUOT
    case EDQUOT: return "исчерпана дисковая квота";
#endif
    case EROFS: return "диск открыт только для чтения";
    case EFBIG: return reading ? "файл слишком велик для чтения" : "файл слишком велик для этого диска";
#ifdef EOVERFLOW
    case EOVERFLOW: return "файл слишком велик для чтения";
#endif
    case EIO: return "ошибка ввода-вывода: диск или носитель неисправен";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENOMEM: return "не хватает памяти";
#ifdef ELOOP
    case ELOOP: return "символические ссылки зациклены";
#endif
    case ENAMETOOLONG: return "слишком длинное имя";
    case EBUSY: return "файл занят другой программой";
#ifdef ETXTBSY
    case ETXTBSY: return "файл занят другой программой";
#endif
    case EAGAIN: return "файл временно недоступен";
    case ENXIO:
    case ENODEV: return "устройство недоступно";
    case EEXIST: return "такое имя уже занято";
    case EPIPE: return "читающая программа закрыла канал";
    case EXDEV: return "файлы на разных дисках";
    case ENOTEMPTY: return "папка не пуста";
    case EINTR: return "операция прервана";
    case ESPIPE: return "это канал или устройство, а не файл";
    case EINVAL: return "недопустимое имя или действие";
    case EBADF: return "файл закрыт";
    // Error 0 means the system gave no number, so only the direction is told.
    case 0: return reading ? "ошибка чтения" : "ошибка записи";
    default: break;
    }
    // Any other number is told as it stands, e.g. 12345 gives "ошибка системы № 12345".
    return "ошибка системы № " + std::to_string(error);
}

std::string NotAFileCause(const std::string& path)
{
    struct stat st;
    // If stat fails, or the path is a regular file or a folder, the result is empty and opening
    // the path reports the cause.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        return {};
    if (S_ISFIFO(st.st_mode))
        return "это канал (FIFO), а не файл";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "это устройство, а не файл";
    // Any type left after file, folder, FIFO and the two device kinds is named a socket.
    return "это сокет, а не файл";
}

std::string FileFailure(const std::string& path, FileAction action, int error)
{
    // This starting text covers an action outside the three.
    const char* what = "не удалось записать";
    switch (action) {
    case FileAction::Read: what = "не удалось прочитать"; break;
    case FileAction::Write: what = "не удалось записать"; break;
    case FileAction::MakeFolder: what = "не удалось создать папку"; break;
    }
    // E.g. "/a/b.txt", Write, ENOSPC gives "/a/b.txt: не удалось записать: диск переполнен".
    return path + ": " + what + ": " + FileFailureCause(error, action);
}
