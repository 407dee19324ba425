// SPDX-License-Identifier: GPL-3.0-or-later
// outputfiles : where the key's PDF documents go, and how, so that nothing
// but the documents' own files is ever replaced and a failure at any point
// leaves the old documents whole.
//   - report --pdf: "-" (or /dev/stdout) streams the PDF to standard output;
//     a character device (/dev/null, /dev/full) is written in place; a FIFO,
//     a socket, a disk device or a folder is refused; a file is written
//     whole beside its place and then takes it.
//   - variants -o: the two documents go together. Under a lock on the
//     folder, both are written into a new folder beside it, which is then
//     swapped with it in one step: a reader or a crash sees both old or
//     both new. A folder that holds other things, or that is the working
//     folder, gets each file put in place one after the other instead.
// Every message says why in Russian; a termination signal removes what the
// writing had begun (files/signalcleanup.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

// Where report --pdf writes.
enum class OutputKind {
    Stream,   // standard output
    Device,   // a character device, written in place
    File,     // a file, new or replaced whole
};

// How path is written, or the refusal (empty when it can be written).
std::string CheckOutputFile(const std::string& path, OutputKind& kind);

// Writes bytes to path as CheckOutputFile found it (not for Stream). The
// error message, or empty.
std::string WriteOutputFile(const std::string& path, OutputKind kind, const std::string& bytes);

// Whether folder can take the documents named: the refusal, or empty.
std::string CheckOutputFolder(const std::string& folder, const std::vector<std::string>& names);

// Writes the documents (name, bytes) into folder, made if missing: all or
// none. The error message, or empty.
std::string WriteOutputFolder(const std::string& folder,
                              const std::vector<std::pair<std::string, const std::string*>>& documents);
