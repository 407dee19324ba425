// SPDX-License-Identifier: GPL-3.0-or-later
// Which window comes next, as both front ends follow it.
#include "lab/flow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lab::Request;
using lab::Window;

TEST(Flow, EachRequestLeadsOnOrBackOrNowhere)
{
    const struct {
        Window from;
        Request request;
        Window to;
    } steps[] = {
        {Window::Introduction, Request::Next, Window::Quiz},
        {Window::Quiz, Request::Next, Window::Oscilloscope},
        {Window::Oscilloscope, Request::Next, Window::LevelMeter},
        {Window::LevelMeter, Request::Back, Window::Oscilloscope},
        // Nowhere: the quiz is not gone back to, nor the introduction, and
        // the level meter is the last window.
        {Window::LevelMeter, Request::Next, Window::LevelMeter},
        {Window::Oscilloscope, Request::Back, Window::Oscilloscope},
        {Window::Quiz, Request::Back, Window::Quiz},
        {Window::Introduction, Request::Back, Window::Introduction},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.from) * 10 + static_cast<int>(step.request));
        EXPECT_EQ(lab::After(step.from, step.request), step.to);
    }
}

TEST(Flow, OnlyTheOscilloscopeOpensWithAMessage)
{
    EXPECT_EQ(std::string(lab::OpeningMessage(Window::Oscilloscope)),
              "Для просмотра осциллограмм введите частоту сигнала для канала №1, а затем выберите тип линии передачи!");
    for (Window window : {Window::Introduction, Window::Quiz, Window::LevelMeter})
        EXPECT_EQ(lab::OpeningMessage(window), nullptr);
}

}  // namespace
