// SPDX-License-Identifier: GPL-3.0-or-later
// runtimefolder : a runtime folder (XDG_RUNTIME_DIR) Qt can use as it
// stands. Where the session's is unset, missing, a file, another user's or
// open to others, Qt makes a folder of its own — in the temporary folder, or
// the missing one named — and leaves it there: the program and its tools
// then give Qt a private one that goes when they end.
#pragma once

#include <string>

// True for a folder owned by this user and open to nobody else (mode 0700);
// false for an empty or null path too. Always true on Windows, which has no
// runtime folders.
bool RuntimeFolderUsable(const char* path);

// While it lives, XDG_RUNTIME_DIR names a usable folder: the session's, or a
// private one made in the temporary folder (TMPDIR), which a termination
// signal handled by signalcleanup removes too. Made before Qt's application
// object, ended after it.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    // The private folder, or empty when the session's is used.
    const std::string& Private() const { return private_; }

private:
    std::string private_;
};
