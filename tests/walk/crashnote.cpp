// SPDX-License-Identifier: GPL-3.0-or-later
#include "crashnote.h"

#include <csignal>
#include <iterator>
#include <signal.h>
#include <cstring>
#include <unistd.h>

namespace {
char note[512];
constexpr int Signals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
struct sigaction previous[std::size(Signals)];

void WriteNote()
{
    // Only async-signal-safe calls: the process may be in any state.
    const char prefix[] = "\nthe walk died: ";
    ssize_t ignored = write(STDERR_FILENO, prefix, sizeof prefix - 1);
    ignored = write(STDERR_FILENO, note, std::strlen(note));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
}

// The note first, then whatever handled the signal before (the test
// library's backtrace), or the default.
void OnSignal(int signal)
{
    WriteNote();
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        if (Signals[i] == signal)
            sigaction(signal, &previous[i], nullptr);
    }
    raise(signal);
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif

void InstallCrashNote()
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        sigaction(Signals[i], &action, &previous[i]);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteNote);
#endif
}

void SetCrashNote(const char* text)
{
    std::strncpy(note, text, sizeof note - 1);
    note[sizeof note - 1] = '\0';
}
