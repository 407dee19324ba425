#include "crashnote.h"

#include <csignal>
#include <initializer_list>
#include <cstring>
#include <unistd.h>

namespace {
char note[512];

void WriteNote()
{
    // Only async-signal-safe calls: the process may be in any state.
    const char prefix[] = "\nthe walk died: ";
    ssize_t ignored = write(STDERR_FILENO, prefix, sizeof prefix - 1);
    ignored = write(STDERR_FILENO, note, std::strlen(note));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
}

void OnSignal(int signal)
{
    WriteNote();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif

void InstallCrashNote()
{
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(s, OnSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteNote);
#endif
}

void SetCrashNote(const char* text)
{
    std::strncpy(note, text, sizeof note - 1);
    note[sizeof note - 1] = '\0';
}
