// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/outputfiles.h"

#include "files/filefailure.h"
#include "files/signalcleanup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// --- small pieces of the file system's own words ---

std::string Folder(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with every link and every "." and ".." resolved; empty, with
// errno, when it cannot be.
std::string Resolved(const std::string& path)
{
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return {};
    std::string result = real;
    std::free(real);
    return result;
}

// Why what stands at path is no file to write a PDF into, or empty.
std::string NotWritable(const std::string& path, const struct stat& st)
{
    if (S_ISFIFO(st.st_mode))
        return path + ": это канал (FIFO), а не файл; чтобы передать PDF другой программе, укажите --pdf -";
    if (S_ISSOCK(st.st_mode))
        return path + ": это сокет, а не файл";
    if (S_ISBLK(st.st_mode))
        return path + ": это дисковое устройство, а не файл";
    return {};
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all of bytes to fd; false, with errno, when it cannot.
bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Syncs the folder's list of names, so that a rename survives a power cut.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes bytes as a new file at path (which must not exist), mode given,
// synced to the disk; the error message, or empty. Nothing stays on failure.
std::string WriteNewFile(const std::string& path, const std::string& shownAs, const std::string& bytes,
                         mode_t mode)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return FileFailure(shownAs, FileAction::Write, errno);
    RemoveOnSignal(path);
    bool written = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(path.c_str());
        ForgetOnSignal(path);
        return FileFailure(shownAs, FileAction::Write, error);
    }
    return {};
}

// Makes folder and the folders above it that are missing.
bool MakeFolders(const std::string& folder)
{
    std::size_t at = 0;
    while (at != std::string::npos) {
        at = folder.find('/', at + 1);
        const std::string part = folder.substr(0, at);
        if (part.empty())
            continue;
        if (::mkdir(part.c_str(), 0777) != 0) {
            const int error = errno;
            struct stat st;
            if (error != EEXIST || ::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                errno = error == EEXIST ? ENOTDIR : error;
                return false;
            }
        }
    }
    return true;
}

// The names in folder, without "." and ".."; false, with errno, when it
// cannot be read.
bool Names(const std::string& folder, std::vector<std::string>& names)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    names.clear();
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    const int error = errno;
    ::closedir(dir);
    errno = error;
    return error == 0;
}

// A name this writing gives its temporary folder or files: the base, a dot
// and six characters of mkstemp's or mkdtemp's.
bool OwnTemporary(const std::string& name, const std::string& base)
{
    return name.size() == base.size() + 7 && name.compare(0, base.size(), base) == 0 && name[base.size()] == '.';
}

// Removes a folder of files (a temporary one of this writing).
void RemoveFolderOfFiles(const std::string& folder)
{
    std::vector<std::string> names;
    if (Names(folder, names))
        for (const std::string& name : names)
            ::unlink((folder + "/" + name).c_str());
    ::rmdir(folder.c_str());
}

// Holds an exclusive lock on the folder at path for as long as it lives:
// the folder that is at path once the lock is taken, for another run may
// have swapped a new one in while this one waited.
class FolderLock {
public:
    explicit FolderLock(const std::string& path)
    {
        for (;;) {
            fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd_ < 0)
                break;
            int locked;
            while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
            }
            struct stat held, now;
            if (locked == 0 && ::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &now) == 0 &&
                held.st_dev == now.st_dev && held.st_ino == now.st_ino)
                return;
            const int error = errno;
            ::close(fd_);
            fd_ = -1;
            if (locked != 0) {
                errno = error;
                break;
            }
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Each document put in place one after the other, each whole: for a folder
// that holds other things too.
std::string PutEachInPlace(const std::string& folder, const std::string& shown,
                           const std::vector<std::pair<std::string, const std::string*>>& documents,
                           const std::vector<std::string>& present)
{
    // What an earlier run killed on the way left behind.
    for (const std::string& name : present)
        for (const auto& document : documents)
            if (OwnTemporary(name, "." + document.first))
                ::unlink((folder + "/" + name).c_str());
    const mode_t mode = NewFileMode();
    std::vector<std::string> written;
    std::string error;
    for (const auto& [name, bytes] : documents) {
        std::string temporary = folder + "/." + name + ".XXXXXX";
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0) {
            error = FileFailure(shown + "/" + name, FileAction::Write, errno);
            break;
        }
        ::close(fd);
        ::unlink(temporary.c_str());
        error = WriteNewFile(temporary, shown + "/" + name, *bytes, mode);
        if (!error.empty())
            break;
        written.push_back(temporary);
    }
    for (std::size_t i = 0; error.empty() && i < documents.size(); ++i)
        if (::rename(written[i].c_str(), (folder + "/" + documents[i].first).c_str()) != 0)
            error = FileFailure(shown + "/" + documents[i].first, FileAction::Write, errno);
    for (const std::string& temporary : written) {
        ::unlink(temporary.c_str());
        ForgetOnSignal(temporary);
    }
    SyncFolder(folder);
    return error;
}

}  // namespace

std::string CheckOutputFile(const std::string& path, OutputKind& kind)
{
    if (path == "-" || path == "/dev/stdout") {
        kind = OutputKind::Stream;
        return {};
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return FileFailure(path, FileAction::Write, errno);
        kind = OutputKind::File;
        return {};
    }
    if (S_ISDIR(st.st_mode))
        return "report: --pdf — имя файла, а не папки";
    if (std::string why = NotWritable(path, st); !why.empty())
        return why;
    kind = S_ISCHR(st.st_mode) ? OutputKind::Device : OutputKind::File;
    return {};
}

std::string WriteOutputFile(const std::string& path, OutputKind kind, const std::string& bytes)
{
    if (kind == OutputKind::Device) {
        // Written where it stands, never created, cut or renamed over.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return FileFailure(path, FileAction::Write, errno);
        const bool written = WriteAll(fd, bytes);
        const int error = errno;
        if (::close(fd) != 0 && written)
            return FileFailure(path, FileAction::Write, errno);
        return written ? std::string() : FileFailure(path, FileAction::Write, error);
    }
    // A link keeps leading where it led: the file it leads to is replaced.
    std::string target = path;
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists) {
        target = Resolved(path);
        if (target.empty())
            return FileFailure(path, FileAction::Write, errno);
        if (!S_ISREG(st.st_mode)) {
            if (std::string why = NotWritable(path, st); !why.empty())
                return why;
            return FileFailure(path, FileAction::Write, EISDIR);
        }
        // A file its owner made read-only stays as it is.
        if (::access(target.c_str(), W_OK) != 0)
            return FileFailure(path, FileAction::Write, errno);
    }
    std::string temporary = Folder(target) + "/." + LastName(target) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return FileFailure(path, FileAction::Write, errno);
    ::close(fd);
    ::unlink(temporary.c_str());
    const std::string error =
        WriteNewFile(temporary, path, bytes, exists ? (st.st_mode & 07777) : NewFileMode());
    if (!error.empty())
        return error;
    const bool renamed = ::rename(temporary.c_str(), target.c_str()) == 0;
    const int renameError = errno;
    ::unlink(temporary.c_str());
    ForgetOnSignal(temporary);
    if (!renamed)
        return FileFailure(path, FileAction::Write, renameError);
    SyncFolder(Folder(target));
    return {};
}

std::string CheckOutputFolder(const std::string& folder, const std::vector<std::string>& names)
{
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0)
        return {};   // made with its missing parents, or told why not
    if (!S_ISDIR(st.st_mode))
        return folder + ": это не папка";
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        if (::stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            return path + ": это папка, а не файл";
        if (!S_ISREG(st.st_mode)) {
            if (std::string why = NotWritable(path, st); !why.empty())
                return why;
            return path + ": это устройство, а не файл";
        }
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
    const std::string folder = Resolved(shown);
    if (folder.empty())
        return FileFailure(shown, FileAction::Write, errno);
    const FolderLock lock(folder);
    if (!lock.Held())
        return FileFailure(shown, FileAction::Write, errno);
    // Checked again under the lock: another run may have changed it.
    if (std::string why = CheckOutputFolder(folder, names); !why.empty())
        return why;

    std::vector<std::string> present;
    if (!Names(folder, present))
        return FileFailure(shown, FileAction::Read, errno);
    bool onlyDocuments = true;
    for (const std::string& name : present) {
        bool ours = false;
        for (const auto& document : documents)
            ours = ours || name == document.first || OwnTemporary(name, "." + document.first);
        onlyDocuments = onlyDocuments && ours;
    }
    const std::string working = Resolved(".");
    if (!onlyDocuments || folder == "/" || folder == working)
        return PutEachInPlace(folder, shown, documents, present);

    // A new folder beside it, named after it; what a killed run left so goes first.
    const std::string parent = Folder(folder);
    std::string base = ".";   // built in steps: GCC 12 warns wrongly of "." + name + ".lorven"
    base += LastName(folder);
    base += ".lorven";
    std::vector<std::string> siblings;
    if (Names(parent, siblings))
        for (const std::string& name : siblings)
            if (OwnTemporary(name, base))
                RemoveFolderOfFiles(parent + "/" + name);
    std::string fresh = parent + "/" + base + ".XXXXXX";
    if (!::mkdtemp(fresh.data()))
        return PutEachInPlace(folder, shown, documents, present);
    RemoveOnSignal(fresh);
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0)
        ::chmod(fresh.c_str(), st.st_mode & 07777);
    const mode_t mode = NewFileMode();
    std::string error;
    for (const auto& [name, bytes] : documents) {
        error = WriteNewFile(fresh + "/" + name, shown + "/" + name, *bytes, mode);
        if (!error.empty())
            break;
    }
    if (error.empty()) {
        SyncFolder(fresh);
        // One step: the folder's name now names the new folder, and the
        // temporary name the old one.
        if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0) {
            RemoveFolderOfFiles(fresh);
            for (const auto& document : documents)
                ForgetOnSignal(fresh + "/" + document.first);
            ForgetOnSignal(fresh);
            // A file system that cannot swap two folders.
            return PutEachInPlace(folder, shown, documents, present);
        }
        SyncFolder(parent);
    }
    RemoveFolderOfFiles(fresh);
    for (const auto& document : documents)
        ForgetOnSignal(fresh + "/" + document.first);
    ForgetOnSignal(fresh);
    return error;
}
