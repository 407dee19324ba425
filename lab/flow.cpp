// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/flow.h"

namespace lab {

Window After(Window from, Request request)
{
    if (request == Request::Next) {
        switch (from) {
        case Window::Introduction: return Window::Quiz;
        case Window::Quiz: return Window::Oscilloscope;
        case Window::Oscilloscope: return Window::LevelMeter;
        case Window::LevelMeter: return Window::LevelMeter;
        }
    }
    // Back leads only from the level meter: the quiz is passed once, and the
    // introduction is left for good.
    return from == Window::LevelMeter ? Window::Oscilloscope : from;
}

const char* OpeningMessage(Window window)
{
    if (window == Window::Oscilloscope)
        return "Для просмотра осциллограмм введите частоту сигнала для канала №1, а затем "
               "выберите тип линии передачи!";
    return nullptr;
}

}  // namespace lab
