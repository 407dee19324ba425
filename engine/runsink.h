// SPDX-License-Identifier: GPL-3.0-or-later
// runsink : how a simulation run reports to the window that started it.
#pragma once

#include <string>

class RunSink {
public:
    virtual ~RunSink() = default;
    // The run refused its input; nothing was computed. UTF-8 text.
    virtual void Rejected(const std::string& message) = 0;
    // The computation begins.
    virtual void Started() = 0;
    // position: 0 .. 10 on the progress bar's scale.
    virtual void Progress(int position) = 0;
    // The computation has ended.
    virtual void Finished() = 0;
};

// A sink that ignores every report, for callers that need only the buffers.
class SilentSink : public RunSink {
public:
    void Rejected(const std::string&) override {}
    void Started() override {}
    void Progress(int) override {}
    void Finished() override {}
};
