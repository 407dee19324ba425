// SPDX-License-Identifier: GPL-3.0-or-later
// picturepaint : a picture of the key drawn with a QPainter on any paint
// device (a PDF page, an image), the same shapes the SVG back end writes.
#pragma once

#include "cli/picture.h"

class QPainter;
class QRectF;

// Draws picture scaled to fill target, in the painter's coordinates.
void PaintPicture(const Picture& picture, QPainter& painter, const QRectF& target);
