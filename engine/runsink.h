// SPDX-License-Identifier: GPL-3.0-or-later
// runsink : how a simulation run reports to the window that started it.
#pragma once

#include <string>

// The progress bar's scale: a run reports 0 .. ProgressScaleEnd, the end when done.
inline constexpr int ProgressScaleEnd = 10;

class RunSink {
public:
    virtual ~RunSink() = default;
    // The run refused its input; nothing was computed. UTF-8 text.
    virtual void Rejected(const std::string& message) = 0;
    // The computation begins.
    virtual void Started() = 0;
    // position: 0 .. ProgressScaleEnd on the progress bar's scale.
    virtual void Progress(int position) = 0;
    // The computation has ended.
    virtual void Finished() = 0;
};

// How a stage that takes a while says how far it has come: part of parts of
// its own work (0 < part ≤ parts). It knows nothing of the bar: the run that
// called it maps its work onto its share of the bar's scale.
class StageProgress {
public:
    virtual ~StageProgress() = default;
    virtual void Done(int part, int parts) = 0;
};

// Ignores a stage's reports, for callers that need only its buffers.
class NoStageProgress : public StageProgress {
public:
    void Done(int, int) override {}
};

// A sink that ignores every report, for callers that need only the buffers.
class SilentSink : public RunSink {
public:
    void Rejected(const std::string&) override {}
    void Started() override {}
    void Progress(int) override {}
    void Finished() override {}
};
