// SPDX-License-Identifier: GPL-3.0-or-later
// keyargs : the answer key's arguments read — "--key value" options, the
// comma lists, the line, timing and screen scale as every subcommand takes
// them — and its refusals told on standard error.
#pragma once

#include "cli/keyreport.h"
#include "engine/real.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The options given, by key ("--f1" → "1000"); a flag's value is empty.
using KeyOptions = std::map<std::string, std::string>;

// "--key value" pairs from keys and flags (no value) from flags, each at most
// once; every key of required given. false, with the Russian reason in error
// (args[0], the subcommand, first), for an unknown, repeated, valueless or
// missing one.
bool ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& keys,
                  const std::set<std::string>& flags, const std::set<std::string>& required, KeyOptions& options,
                  std::string& error);

// The items of a comma list, empty ones included: "" gives one empty item.
std::vector<std::string> CommaItems(std::string_view text);

// A whole number in [low, high] as an option gives it, or -1.
int SmallNumber(const std::string& text, int low, int high);

// A number of the key's own arguments, decimal point or comma.
bool ReadNumber(const std::string& text, Real& value);

// The line of --line's value ("ideal" …, "none"), or null.
const LineChoice* FindLineChoice(std::string_view key);

// The receiver's offset of --timing's value: "in" or "out".
std::optional<SyncOffset> TimingOffset(std::string_view timing);

// What a subcommand runs: --f1 as typed, --line and --timing.
struct RunChoice {
    std::string f1;
    const LineChoice* line = nullptr;
    SyncOffset offset = InPhaseOffset;
};

// --f1, --line and --timing of options, all given; false, with the Russian
// reason in error, for an unknown line or timing.
bool ReadRunChoice(const KeyOptions& options, RunChoice& run, std::string& error);

// --ampl and --time, each 2 and 1 when not given; false when either is out of its range.
bool ReadScale(const KeyOptions& options, ScreenScale& scale);

// "1-15", "2,5,13-15": test points in the order given, each once; false when
// an item is not a point or a rising range of them.
bool ReadPoints(const std::string& text, std::vector<int>& points);

// --points, --line, --timing, --ampl, --time of the key's pictures; the
// fifteen points of the ideal line in phase unless asked otherwise.
bool ReadPictures(const KeyOptions& options, KeyPictures& pictures, std::string& error);

// The message with control characters written as \xNN: an argument echoed
// back must not reach the terminal as an escape sequence.
std::string Printable(std::string_view message);

// Tells a refusal ("lorven-key: message") and gives its status, 2: nothing was written.
int Refuse(const std::string& message);

// Tells that output could not be written whole and gives its status, 1.
int OutputFailed(const std::string& message);

// Tells a warning about a file the key read; the run goes on.
void Warn(const std::string& path, const std::string& message);
