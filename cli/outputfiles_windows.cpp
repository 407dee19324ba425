// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows form of cli/outputfiles: the same checks and messages, each
// document written whole beside its place and then moved over it in one step
// (MoveFileEx). Windows cannot swap two folders, so variants -o always puts
// the two documents in place one after the other; a PDF viewer that holds
// the old file open makes the move fail with «файл занят другой программой»
// and leaves the old file as it was.
#include "cli/outputfiles.h"

#include "files/filefailure.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

bool IsSlash(char c)
{
    return c == '/' || c == '\\';
}

std::string Folder(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string LastName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The C library's error number for what Windows said, for FileFailure.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME: return EINVAL;
    default: return EIO;
    }
}

// Writes all of bytes to fd and commits them to the disk; false, with errno,
// when it cannot.
bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1 << 30);
        const int n = ::_write(fd, bytes.data() + done, unsigned(chunk));
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Writes bytes as a new file beside target, named after it; its path, or
// empty with the message in error. Nothing stays on failure.
std::string WriteBeside(const std::string& target, const std::string& shownAs, const std::string& bytes,
                        std::string& error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[] = "XXXXXX";
        if (::_mktemp_s(suffix, sizeof suffix) != 0)
            break;
        const std::string temporary = Folder(target) + "/." + LastName(target) + "." + suffix;
        const int fd = ::_open(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                               _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            error = FileFailure(shownAs, FileAction::Write, errno);
            return {};
        }
        bool written = WriteAll(fd, bytes) && ::_commit(fd) == 0;
        int cause = errno;
        if (::_close(fd) != 0 && written) {
            written = false;
            cause = errno;
        }
        if (!written) {
            ::_unlink(temporary.c_str());
            error = FileFailure(shownAs, FileAction::Write, cause);
            return {};
        }
        return temporary;
    }
    error = FileFailure(shownAs, FileAction::Write, EEXIST);
    return {};
}

// Moves the written file over target in one step; the message, or empty.
std::string PutInPlace(const std::string& temporary, const std::string& target, const std::string& shownAs)
{
    if (::MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    const int cause = ErrnoOf(::GetLastError());
    ::_unlink(temporary.c_str());
    return FileFailure(shownAs, FileAction::Write, cause);
}

// Makes folder and the folders above it that are missing.
bool MakeFolders(const std::string& folder)
{
    for (std::size_t at = 0; at <= folder.size(); ++at) {
        if (at < folder.size() && !IsSlash(folder[at]))
            continue;
        const std::string part = folder.substr(0, at);
        // "", "C:" and "\\server" name no folder to make.
        if (part.empty() || part.back() == ':' || (part.size() >= 2 && IsSlash(part[0]) && IsSlash(part[1]) &&
                                                    part.find_first_of("/\\", 2) == std::string::npos))
            continue;
        if (::_mkdir(part.c_str()) != 0) {
            const int error = errno;
            struct _stat64 st;
            if (error != EEXIST || ::_stat64(part.c_str(), &st) != 0 || !(st.st_mode & _S_IFDIR)) {
                errno = error == EEXIST ? ENOTDIR : error;
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::string CheckOutputFile(const std::string& path, OutputKind& kind)
{
    if (path == "-") {
        kind = OutputKind::Stream;
        return {};
    }
    // Windows' null device, which _stat does not always find.
    std::string lower;
    for (char c : path)
        lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "nul" || lower == "\\\\.\\nul") {
        kind = OutputKind::Device;
        return {};
    }
    struct _stat64 st;
    if (::_stat64(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return FileFailure(path, FileAction::Write, errno);
        kind = OutputKind::File;
        return {};
    }
    if (st.st_mode & _S_IFDIR)
        return "report: --pdf — имя файла, а не папки";
    kind = (st.st_mode & _S_IFCHR) ? OutputKind::Device : OutputKind::File;
    return {};
}

std::string WriteOutputFile(const std::string& path, OutputKind kind, const std::string& bytes)
{
    if (kind == OutputKind::Device) {
        // NUL and the like: written where they stand.
        const int fd = ::_open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
        if (fd < 0)
            return FileFailure(path, FileAction::Write, errno);
        const bool written = WriteAll(fd, bytes);
        const int error = errno;
        if (::_close(fd) != 0 && written)
            return FileFailure(path, FileAction::Write, errno);
        return written ? std::string() : FileFailure(path, FileAction::Write, error);
    }
    // A file its owner made read-only stays as it is.
    struct _stat64 st;
    if (::_stat64(path.c_str(), &st) == 0 && !(st.st_mode & _S_IWRITE))
        return FileFailure(path, FileAction::Write, EACCES);
    std::string error;
    const std::string temporary = WriteBeside(path, path, bytes, error);
    return temporary.empty() ? error : PutInPlace(temporary, path, path);
}

std::string CheckOutputFolder(const std::string& folder, const std::vector<std::string>& names)
{
    struct _stat64 st;
    if (::_stat64(folder.c_str(), &st) != 0)
        return {};   // made with its missing parents, or told why not
    if (!(st.st_mode & _S_IFDIR))
        return folder + ": это не папка";
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        if (::_stat64(path.c_str(), &st) != 0)
            continue;
        if (st.st_mode & _S_IFDIR)
            return path + ": это папка, а не файл";
        if (!(st.st_mode & _S_IFREG))
            return path + ": это устройство, а не файл";
    }
    return {};
}

std::string WriteOutputFolder(const std::string& shown,
                              const std::vector<std::pair<std::string, const std::string*>>& documents)
{
    std::vector<std::string> names;
    for (const auto& document : documents)
        names.push_back(document.first);
    if (std::string why = CheckOutputFolder(shown, names); !why.empty())
        return why;
    if (!MakeFolders(shown))
        return FileFailure(shown, FileAction::MakeFolder, errno);
    // Every document written first, then each moved into place: a failure
    // before the moves leaves the old documents as they were.
    std::vector<std::string> written;
    std::string error;
    for (const auto& [name, bytes] : documents) {
        const std::string temporary = WriteBeside(shown + "/" + name, shown + "/" + name, *bytes, error);
        if (temporary.empty())
            break;
        written.push_back(temporary);
    }
    for (std::size_t i = 0; error.empty() && i < written.size(); ++i)
        error = PutInPlace(written[i], shown + "/" + documents[i].first, shown + "/" + documents[i].first);
    for (const std::string& temporary : written)
        ::_unlink(temporary.c_str());
    return error;
}
