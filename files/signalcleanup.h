// SPDX-License-Identifier: GPL-3.0-or-later
// signalcleanup : what a termination signal (SIGTERM, SIGINT, SIGHUP) takes
// away before a command-line tool ends by it — the files it had begun to
// write, its private runtime folder — so that a killed run leaves nothing.
// The program itself ends its event loop on these signals instead, and its
// objects remove what they made.
#pragma once

#include <string>

// A file, or a folder removed once it is empty (its files registered too,
// or removed by RemoveFolder's one level); at most sixteen at a time.
void RemoveOnSignal(const std::string& path);
void ForgetOnSignal(const std::string& path);

// Installs the handlers: they remove what is registered, then end the
// program by the same signal. Nothing on Windows or under WebAssembly.
void EndCleanlyOnSignals();
