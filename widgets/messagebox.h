// SPDX-License-Identifier: GPL-3.0-or-later
// messagebox : the one way the program shows a message — a modal box centred
// on the screen by its whole frame, without an icon, captioned with the
// application's title, with one "OK" button that has the focus (Enter and Esc
// close the box too). The text is shown as plain text and whole: wrapped at
// words, inside a word longer than a line, in a box at most half the screen
// (and 600 px) wide, scrolling when it would be taller than three quarters of
// the screen. Tests replace the box through SetMessageHook.
#pragma once

#include <QString>

#include <functional>

class QWidget;

// window: the window the message is about; the box stays with it (it is
// transient for it). Without one, or while it is hidden, the active window.
// A screen reader hears the box as an alert with the text.
void ShowMessage(const QString& text, QWidget* window = nullptr);

// While a hook is set, ShowMessage calls it instead of showing a box.
// An empty function restores the box.
using MessageHook = std::function<void(const QString& text)>;
void SetMessageHook(MessageHook hook);
