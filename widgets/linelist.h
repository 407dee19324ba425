// SPDX-License-Identifier: GPL-3.0-or-later
// linelist : the line type list of both instruments — a drop-down list without
// typing whose items are, by index, the line types 0 to 3: "Идеальная",
// "Линейные искажения", "Нелинейные искажения" and a blank item of fifteen blanks.
#pragma once

#include <QRect>
#include <QString>

#include <array>

class QComboBox;
class QWidget;

// The list's items in their order, stated once: item i is the line type i of
// the engine's runs (IdealLine, LinearDistortion, NonlinearDistortion,
// BlankLine), as tests/widgets/tst_linelist holds them together.
inline constexpr int LineListBlankItem = 3;
inline constexpr std::array<const char16_t*, 4> LineListItems{
    u"Идеальная", u"Линейные искажения", u"Нелинейные искажения", u"               "};

// White, Times New Roman with 11-pixel characters, items 14 pixels high, all
// four visible when dropped down, the hint and accessible name "Тип линии" (also
// the text of a hidden label NAMECaption whose buddy it is); no item chosen.
// A screen reader hears the name, and the chosen item as its value; the blank
// item is spoken as "не выбрана".
QComboBox* MakeLineList(QWidget* parent, const char* name, const QRect& place);
