// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/runtimefolder.h"

#include "files/signalcleanup.h"

#if defined(_WIN32)
bool RuntimeFolderUsable(const char*)
{
    // On Windows every path counts as usable and both constructor and destructor do nothing.
    return true;
}

RuntimeFolder::RuntimeFolder() = default;
RuntimeFolder::~RuntimeFolder() = default;
#else
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

bool RuntimeFolderUsable(const char* path)
{
    struct stat st;
    // A folder counts only if it exists, is owned by the effective user and has mode exactly 0700;
    // 0755 is rejected.
    return path && *path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0777) == 0700;
}

RuntimeFolder::RuntimeFolder()
{
    // A usable folder is kept as it is. private_ stays empty, so the destructor does nothing.
    if (RuntimeFolderUsable(std::getenv("XDG_RUNTIME_DIR")))
        return;
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the X's in place, hence the
    // writable buffer.
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/lorven-runtime-XXXXXX";
    // mkdtemp makes it private to its owner, as a runtime folder must be.
    if (!::mkdtemp(folder.data()))
        return;
    private_ = folder;
    // The folder is registered for removal on a signal before the environment points to it.
    RemoveOnSignal(private_);
    ::setenv("XDG_RUNTIME_DIR", private_.c_str(), 1);
}

RuntimeFolder::~RuntimeFolder()
{
    if (private_.empty())
        return;
    // With what Qt put in it (one level: sockets, lock files).
    if (DIR* dir = ::opendir(private_.c_str())) {
        // Names are collected first so the folder is not changed while it is being read. Only
        // files one level deep can be unlinked; a subfolder would leave rmdir failing.
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(private_ + "/" + entry->d_name);
        ::closedir(dir);
        for (const std::string& name : names)
            ::unlink(name.c_str());
    }
    ::rmdir(private_.c_str());
    // The variable is removed, not restored, because any earlier value was either unset or not
    // usable.
    ForgetOnSignal(private_);
    ::unsetenv("XDG_RUNTIME_DIR");
}
#endif
