// SPDX-License-Identifier: GPL-3.0-or-later
// filefailure : why a file or folder could not be read or written, in the
// user's words (Russian), from the system's error number — never the C
// library's or the toolkit's own English. Every message of the program and
// of its command-line tools about a file failure takes its cause from here.
#pragma once

#include <string>

// What was being done when the system refused.
enum class FileAction {
    Read,        // opening or reading a file
    Write,       // creating, writing, closing or putting a file in place
    MakeFolder,  // creating a folder
};

// The cause alone, such as "диск переполнен": what a message puts after its
// colon. An error number the system gives no meaning here is told by its
// number, in Russian.
std::string FileFailureCause(int error, FileAction action);

// Why what stands at path is no file to read: a FIFO (the reading would
// wait for a writer for ever), a device (it could feed the reading without
// end) or a socket — "это канал (FIFO), а не файл". Empty for a file, a
// folder or nothing at all, which opening the path then reports.
std::string NotAFileCause(const std::string& path);

// "PATH: не удалось записать: диск переполнен" — the path as given, what
// could not be done, and why.
std::string FileFailure(const std::string& path, FileAction action, int error);
