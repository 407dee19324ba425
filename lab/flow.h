// SPDX-License-Identifier: GPL-3.0-or-later
// flow : which window of the lab comes next, for every front end: the
// introduction, the quiz, the oscilloscope and the level meter, one after
// the other, and the message a window shows as it opens.
#pragma once

namespace lab {

enum class Window { Introduction, Quiz, Oscilloscope, LevelMeter };

// What a window asks for: the next window ("Далее", a passed quiz, the
// quiz's hidden panel) or the one before ("< Назад").
enum class Request { Next, Back };

// The window the request leads to; the asking window itself where it leads
// nowhere (back from the introduction, on from the level meter).
Window After(Window from, Request request);

// The message shown over a window as it opens on the way on, or nullptr:
// the oscilloscope says what to do first.
const char* OpeningMessage(Window window);

}  // namespace lab
