// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the instructor's group file: any bytes as a text file
// in each encoding, and as a spreadsheet (zip archive) when they are one.
// Whatever it holds, the reader either refuses with a line and a column inside
// the file or gives students each with a name and an f1 the run accepts.
// Build and run with run.sh.
#include "cli/groupfile.h"
#include "cli/groupsheet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool read, const GroupFile& group, const GroupRefusal& refusal)
{
    if (!read) {
        if (refusal.what.empty() || refusal.line < 0 || refusal.column < 0 || !group.students.empty())
            std::abort();
        return;
    }
    if (group.students.empty() || group.students.size() > MaxVariants)
        std::abort();
    for (const Variant& v : group.students)
        if (v.student.empty() || !(v.f1 >= 300 && v.f1 <= 3400))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (GroupEncoding encoding : {GroupEncoding::Detect, GroupEncoding::Utf8, GroupEncoding::Utf16,
                                   GroupEncoding::Windows1251}) {
        GroupFile group;
        GroupRefusal refusal;
        Check(ReadGroupText(bytes, encoding, group, refusal), group, refusal);
    }
    if (bytes.starts_with("PK")) {
        GroupTable table;
        std::string form, error;
        if (ReadSpreadsheet(bytes, table, form, error)) {
            GroupFile group;
            GroupRefusal refusal;
            Check(ReadGroupTable(table, group, refusal), group, refusal);
        } else if (error.empty()) {
            std::abort();
        }
    }
    return 0;
}
