// SPDX-License-Identifier: GPL-3.0-or-later
// groupsheet : the first sheet of a spreadsheet file (.xlsx of Excel, .ods of
// LibreOffice) as a table of texts, for the group file's reader. The archive is
// opened with libzip, the sheet's XML read with Qt's stream reader.
#pragma once

#include "cli/groupfile.h"

#include <string>
#include <string_view>

// The first sheet of a zip archive (.xlsx, .ods), or the refusal of an old
// binary Excel file (.xls). The sheet's rows; row i of the table is the sheet's row i + 1 and
// numbers are written as the file stores them (with a decimal point). form
// says which kind of file and sheet it was. false with error in Russian.
bool ReadSpreadsheet(std::string_view bytes, GroupTable& table, std::string& form, std::string& error);
