// SPDX-License-Identifier: GPL-3.0-or-later
// keypdf : the instructor's documents on A4 paper, as PDF — the answer key of
// a group (or of one f1) with its oscilloscope pictures, and the students'
// blank worksheets. Drawn with Qt's PDF writer; the pictures are painted from
// the same descriptions the key's SVG drawings are written from.
#pragma once

#include "cli/group.h"
#include "cli/keyreport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QGuiApplication;
class RuntimeFolder;

struct PdfDocument {
    std::string bytes;   // the PDF file
    int pages = 0;
};

// The key: for a group (dealtBy says how the variants were chosen, empty for
// a group file) a cover table of the variants, then the levels table once,
// then each variant's pictures from a new page, each picture captioned and
// never split across pages. With one unnamed variant (the report of one f1)
// there is no cover table.
PdfDocument KeyPdf(const std::vector<Variant>& variants, const KeyPictures& pictures,
                   const std::string& dealtBy);

// From a new page for each variant: the student's name (with dealt variants,
// a blank for it) and f1, the blank tables of levels and protection, the
// formula, a labelled graticule for each picture the key holds for that
// variant with blanks for its scale, and room for the conclusions («Выводы»),
// on as many pages as that takes. No reading of the lab is on it.
PdfDocument WorksheetsPdf(const std::vector<Variant>& variants, const KeyPictures& pictures, bool dealt);

// What Qt's PDF writer needs (its fonts), on no display whatever the session
// has; kept while documents are drawn. Without a usable runtime folder
// (XDG_RUNTIME_DIR unset, missing, a file, another user's) Qt would make one
// that stays, with a warning: the key gets a private one, which goes with
// this object or with a termination signal, as the program does.
class PdfWriting {
public:
    PdfWriting();
    ~PdfWriting();
    PdfWriting(const PdfWriting&) = delete;
    PdfWriting& operator=(const PdfWriting&) = delete;

private:
    std::unique_ptr<RuntimeFolder> runtime_;
    std::unique_ptr<QGuiApplication> app_;
};
