// SPDX-License-Identifier: GPL-3.0-or-later
// LB02cursor : the oscilloscope screen's measuring cursor — what a student
// who cannot see the screen reads off it by keys, as a sighted one reads the
// graticule: the time and voltage where the cursor stands, and between it and
// a second cursor the time, voltage and frequency. The values are the
// samples' (engine/tracetext.h); the lines are drawn only while the screen
// has the focus.
#include "oscilloscope/LB02.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QSlider>

#include <algorithm>
#include <utility>

namespace {

constexpr QRgb CursorColour = 0xFFD00000;      // the cursor, red
constexpr QRgb ReferenceColour = 0xFF0000D0;   // the second cursor, blue, dotted
constexpr int MarkHalfWidth = 3;               // the tick at the sample, pixels each side
// The key of X on the Russian layout, Ч: a letter's key is its capital's code.
constexpr int KeyCyrillicChe = 0x0427;

}  // namespace

// Left/Right one sample, PgUp/PgDn one division, Home/End the screen's ends,
// Ctrl+Left/Right the previous/next edge, Up/Down the next maximum/minimum,
// Space puts the second cursor where the cursor stands, X swaps them.
bool TfmExample2::CursorKey(QKeyEvent* key)
{
    if (shownPoint == 0) {
        const bool cursorKey = key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
                               key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
                               key->key() != Qt::Key_Escape;
        if (cursorKey)
            pb1->setAccessibleDescription(QStringLiteral("На экране нет осциллограммы: выберите контрольную точку"));
        return false;
    }
    const Waveform& w = buffers[shownPoint];
    const TraceView& view = shownView;
    const int last = ShownSamples(view.q) - 1;
    const int division = std::max(1, ScreenDivision / PixelsPerSample(view.q));
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    int at = cursorAt;
    switch (key->key()) {
    case Qt::Key_Left: at = ctrl ? NextEdge(w, view, at, -1) : at - 1; break;
    case Qt::Key_Right: at = ctrl ? NextEdge(w, view, at, 1) : at + 1; break;
    case Qt::Key_PageUp: at -= division; break;
    case Qt::Key_PageDown: at += division; break;
    case Qt::Key_Home: at = 0; break;
    case Qt::Key_End: at = last; break;
    case Qt::Key_Up: at = NextExtreme(w, view, at, true); break;
    case Qt::Key_Down: at = NextExtreme(w, view, at, false); break;
    case Qt::Key_Space: cursorReference = at; break;
    // X, or the same key on the Russian layout.
    case Qt::Key_X:
    case KeyCyrillicChe:
        if (cursorReference >= 0)
            std::swap(at, cursorReference);
        break;
    default: return false;
    }
    cursorAt = std::clamp(at, 0, last);
    ShowScreen();
    SpeakCursor();
    return true;
}

// The cursor's place and value, and with a second cursor what lies between,
// lead the screen's description: a screen reader speaks its change.
void TfmExample2::SpeakCursor()
{
    const std::string separator = QLocale().decimalPoint().toStdString();
    const Waveform& w = buffers[shownPoint];
    const TraceView& view = shownView;
    std::string said = CursorText(w, view, cursorAt, separator);
    if (cursorReference >= 0)
        said += "; " + CursorDeltaText(w, view, cursorReference, cursorAt, separator);
    pb1->setAccessibleDescription(QString::fromStdString(said));
}

// A vertical line through the cursor's sample with a tick at its value; the
// second cursor's line dotted.
void TfmExample2::DrawCursors(QImage& image) const
{
    const TraceView& view = shownView;
    auto column = [&](int k, QRgb colour, int step) {
        const int x = k * PixelsPerSample(view.q);
        if (x < 0 || x >= image.width())
            return;
        for (int y = 0; y < image.height(); y += step)
            image.setPixel(x, y, colour);
    };
    if (cursorReference >= 0)
        column(cursorReference, ReferenceColour, 2);
    column(cursorAt, CursorColour, 1);
    const ScreenPoint at = TracePoint(cursorAt, buffers[shownPoint][view.start + cursorAt], view.p, view.q,
                                      view.baseline);
    if (at.y >= 0 && at.y < image.height())
        for (int x = std::max(0, at.x - MarkHalfWidth); x <= std::min(image.width() - 1, at.x + MarkHalfWidth); ++x)
            image.setPixel(x, at.y, CursorColour);
}
