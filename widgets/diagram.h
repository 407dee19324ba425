// SPDX-License-Identifier: GPL-3.0-or-later
// diagram : the block diagram both instruments are built over — its picture
// at its natural size, from the top-left of its panel, and that panel
// centred on the window's width when there is room.
#pragma once

class QLabel;
class QString;
class QWidget;

// The diagram pictures' natural size, and so their panels'.
inline constexpr int DiagramWidth = 794;
inline constexpr int DiagramHeight = 153;

// The diagram panel's left edge in a window outerWidth wide (its frame
// included): centred, or 0 when it does not fit.
int DiagramLeft(int outerWidth);

// The picture (imSxema) on panel, unscaled from its top-left: the drawing's
// bottom rows fall outside it. A screen reader hears "Структурная схема" and description.
QLabel* MakeDiagramPicture(QWidget* panel, const char* picture, const QString& description);
