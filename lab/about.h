// SPDX-License-Identifier: GPL-3.0-or-later
// about : the About box's lines around the build's credits, for every front end.
#pragma once

#include <string>

namespace about {

extern const char* const ProductName;   // the first line
extern const char* const Copyright;     // the line above the author
// The department's line, ending where the supervisor's name follows.
std::string Comments(const std::string& department);
// The version line: the version as shown ("Версия 2.2") and the full number.
std::string VersionLine(const std::string& shownVersion, const std::string& programVersion);

}  // namespace about
