// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/signalcleanup.h"

// Windows has no such signals; under WebAssembly (the key run by node for the
// browser version's tests) node owns the signals and the files stay node's.
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
void RemoveOnSignal(const std::string&) {}
void ForgetOnSignal(const std::string&) {}
void EndCleanlyOnSignals() {}
#else
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int Slots = 16;
struct Slot {
    char path[4096];
    volatile std::sig_atomic_t used;
};
Slot registered[Slots];

// Files first, then the folders they were in (with what else lies in them,
// one level: a runtime folder's sockets); then the signal again, to its
// default action, so that the program ends by it as it would have. Only
// calls that are safe in a signal handler.
extern "C" void RemoveAndEnd(int signal)
{
    for (Slot& slot : registered)
        if (slot.used)
            ::unlink(slot.path);
    for (Slot& slot : registered) {
        if (!slot.used || ::rmdir(slot.path) == 0)
            continue;
        // Not empty: its names read by the system call itself (opendir
        // allocates, which a signal handler may not).
        const int dir = ::open(slot.path, O_RDONLY | O_DIRECTORY);
        if (dir < 0)
            continue;
        char buffer[4096];
        long n;
        while ((n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer)) > 0) {
            for (long at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    ::unlinkat(dir, entry->d_name, 0);
                at += entry->d_reclen;
            }
        }
        ::close(dir);
        ::rmdir(slot.path);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void RemoveOnSignal(const std::string& path)
{
    if (path.size() >= sizeof registered[0].path)
        return;
    for (Slot& slot : registered) {
        if (!slot.used) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.used = 1;
            return;
        }
    }
}

void ForgetOnSignal(const std::string& path)
{
    for (Slot& slot : registered)
        if (slot.used && path == slot.path)
            slot.used = 0;
}

void EndCleanlyOnSignals()
{
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
#endif
