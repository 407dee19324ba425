// SPDX-License-Identifier: GPL-3.0-or-later
// rtfwords : the table of the control words the RTF reader knows.
#include "rtf/rtfwords.h"

#include "rtf/codepages.h"

#include <Qt>

#include <unordered_map>

namespace rtf {

// Looks up an RTF control word by its exact, case-sensitive name and returns the action and
// argument listed for it, or nullptr when the name is not in the table. The returned pointer
// points into a function-local static map that is never changed after it is built, so it stays
// valid for the rest of the program and callers may keep it.
const WordAction* FindWord(std::string_view word)
{
    // Built once, on the first call; C++ guarantees that this initialization is thread-safe. The
    // keys are string_views over string literals, which have static storage, so they never dangle.
    // Several words share one action: par, sect and page all end a paragraph, and every underline
    // variant sets plain underlining. The arg field carries each word's fixed value, and words
    // that leave it out get 0. For Char it is the character to insert, for example 0x2014 for
    // emdash. For Cell it is 1 for cell and 2 for nestcell. Raise takes +1 for up and -1 for dn.
    // Align takes a Qt alignment flag, and Capitals and Script take their enum value as an int.
    // Skip, Unshown and None keep apart hidden destinations, content that is shown elsewhere but
    // not here, and words with no visible effect.
    static const std::unordered_map<std::string_view, WordAction> words = {
        {"par", {Act::Par}}, {"sect", {Act::Par}}, {"page", {Act::Par}}, {"row", {Act::Row}},
        {"nestrow", {Act::NestedRow}}, {"nesttableprops", {Act::NestedRowProperties}},
        {"line", {Act::Line}}, {"tab", {Act::Char, '\t'}}, {"cell", {Act::Cell, 1}},
        {"nestcell", {Act::Cell, 2}}, {"trowd", {Act::RowDefaults}}, {"cellx", {Act::CellEdge}},
        {"intbl", {Act::InTable}}, {"itap", {Act::TableLevel}},
        {"emdash", {Act::Char, 0x2014}}, {"endash", {Act::Char, 0x2013}},
        {"emspace", {Act::Char, 0x2003}}, {"enspace", {Act::Char, 0x2002}},
        {"bullet", {Act::Char, 0x2022}}, {"lquote", {Act::Char, 0x2018}},
        {"rquote", {Act::Char, 0x2019}}, {"ldblquote", {Act::Char, 0x201C}},
        {"rdblquote", {Act::Char, 0x201D}},
        {"fonttbl", {Act::FontTable}}, {"colortbl", {Act::ColorTable}},
        {"ansi", {Act::CodePage, DefaultCodePage}}, {"mac", {Act::CodePage, 10000}},
        {"pc", {Act::CodePage, 437}}, {"pca", {Act::CodePage, 850}},
        {"ansicpg", {Act::AnsiCpg}}, {"deff", {Act::Deff}}, {"uc", {Act::Uc}}, {"u", {Act::Unicode}},
        {"plain", {Act::Plain}}, {"pard", {Act::Pard}},
        {"b", {Act::Bold}}, {"i", {Act::Italic}}, {"ul", {Act::Underline}},
        {"uld", {Act::Underline}}, {"uldb", {Act::Underline}}, {"ulw", {Act::Underline}},
        {"ulth", {Act::Underline}}, {"uldash", {Act::Underline}}, {"ulnone", {Act::UnderlineNone}},
        {"v", {Act::Hidden}}, {"caps", {Act::Capitals, int(Caps::All)}},
        {"scaps", {Act::Capitals, int(Caps::Small)}},
        {"sub", {Act::Script, int(Script::Sub)}}, {"super", {Act::Script, int(Script::Super)}},
        {"nosupersub", {Act::Script, int(Script::Normal)}}, {"up", {Act::Raise, 1}}, {"dn", {Act::Raise, -1}},
        {"fs", {Act::FontSize}}, {"cf", {Act::Color}}, {"f", {Act::Font}},
        {"ql", {Act::Align, Qt::AlignLeft}}, {"qc", {Act::Align, Qt::AlignHCenter}},
        {"qr", {Act::Align, Qt::AlignRight}}, {"qj", {Act::Align, Qt::AlignJustify}},
        {"li", {Act::LeftIndent}}, {"ri", {Act::RightIndent}}, {"fi", {Act::FirstIndent}},
        {"sb", {Act::SpaceBefore}}, {"sa", {Act::SpaceAfter}},
        {"fcharset", {Act::Charset}}, {"red", {Act::Red}}, {"green", {Act::Green}}, {"blue", {Act::Blue}},
        {"footnote", {Act::Footnote}}, {"chftn", {Act::FootnoteMark}},
        {"upr", {Act::Upr}}, {"ud", {Act::Ud}},
        {"fldinst", {Act::FieldInstruction}}, {"fldrslt", {Act::FieldResult}},
        // Destinations whose content is not part of the visible text.
        {"stylesheet", {Act::Skip}}, {"info", {Act::Skip}}, {"nonshppict", {Act::Skip}},
        {"objdata", {Act::Skip}},
        {"listtext", {Act::ListText}}, {"ls", {Act::ListOverride}}, {"ilvl", {Act::ListLevel}},
        {"listtable", {Act::ListTable}}, {"listoverridetable", {Act::ListOverrideTable}},
        {"list", {Act::List}}, {"listoverride", {Act::List}}, {"listid", {Act::ListId}},
        {"listlevel", {Act::Level}}, {"levelnfc", {Act::LevelFormat}}, {"levelnfcn", {Act::LevelFormat}},
        {"levelstartat", {Act::LevelStart}}, {"leveltext", {Act::LevelText}},
        {"levelfollow", {Act::LevelFollow}}, {"levelnumbers", {Act::Skip}}, {"listname", {Act::Skip}},
        {"revtbl", {Act::Skip}}, {"filetbl", {Act::Skip}}, {"falt", {Act::Skip}}, {"xe", {Act::Skip}},
        {"tc", {Act::Skip}}, {"template", {Act::Skip}}, {"themedata", {Act::Skip}},
        {"colorschememapping", {Act::Skip}}, {"datastore", {Act::Skip}}, {"latentstyles", {Act::Skip}},
        {"bkmkstart", {Act::Skip}}, {"bkmkend", {Act::Skip}}, {"nonesttables", {Act::Skip}},
        {"pn", {Act::Skip}}, {"pntxta", {Act::Skip}}, {"pntxtb", {Act::Skip}},
        // Destinations a word processor shows and the viewer does not.
        {"pict", {Act::Unshown}}, {"object", {Act::Unshown}}, {"annotation", {Act::Unshown}},
        {"header", {Act::Unshown}}, {"headerl", {Act::Unshown}}, {"headerr", {Act::Unshown}},
        {"headerf", {Act::Unshown}}, {"footer", {Act::Unshown}}, {"footerl", {Act::Unshown}},
        {"footerr", {Act::Unshown}}, {"footerf", {Act::Unshown}},
        // Words that change nothing a screen shows: page set-up, languages,
        // font families, the field's group, table rows' own set-up.
        {"rtf", {Act::None}}, {"field", {Act::None}}, {"deflang", {Act::None}}, {"deflangfe", {Act::None}},
        {"lang", {Act::None}}, {"langfe", {Act::None}}, {"langnp", {Act::None}}, {"langfenp", {Act::None}},
        {"paperw", {Act::None}}, {"paperh", {Act::None}}, {"margl", {Act::None}}, {"margr", {Act::None}},
        {"margt", {Act::None}}, {"margb", {Act::None}}, {"deftab", {Act::None}}, {"widowctrl", {Act::None}},
        {"widctlpar", {Act::None}}, {"nowidctlpar", {Act::None}}, {"keepn", {Act::None}}, {"keep", {Act::None}},
        {"sectd", {Act::None}}, {"ltrpar", {Act::None}}, {"ltrch", {Act::None}}, {"rtlch", {Act::None}},
        {"loch", {Act::None}}, {"hich", {Act::None}}, {"dbch", {Act::None}}, {"af", {Act::None}},
        {"afs", {Act::None}}, {"fnil", {Act::None}}, {"froman", {Act::None}}, {"fswiss", {Act::None}},
        {"fmodern", {Act::None}}, {"fscript", {Act::None}}, {"fdecor", {Act::None}}, {"ftech", {Act::None}},
        {"fbidi", {Act::None}}, {"fprq", {Act::None}}, {"trgaph", {Act::None}}, {"trleft", {Act::None}},
        {"s", {Act::None}}, {"cs", {Act::None}}, {"noproof", {Act::None}}, {"insrsid", {Act::None}},
        {"charrsid", {Act::None}}, {"pararsid", {Act::None}}, {"sectrsid", {Act::None}},
        {"nouicompat", {Act::None}}, {"viewkind", {Act::None}}, {"viewscale", {Act::None}},
        {"generator", {Act::None}}, {"pntext", {Act::None}},
    };
    // Hashes the name and finds it in one step. Returning the element's address is stable because
    // unordered_map never moves its elements, and this map is never changed anyway.
    const auto it = words.find(word);
    return it == words.end() ? nullptr : &it->second;
}

}  // namespace rtf
