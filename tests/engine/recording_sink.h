// SPDX-License-Identifier: GPL-3.0-or-later
// A RunSink that records every report, for checking what a run said and in
// which order; a StageProgress that records what a stage said of its work.
#pragma once

#include "engine/runsink.h"

#include <string>
#include <utility>
#include <vector>

struct RecordingSink : RunSink {
    std::vector<std::string> rejections;
    std::vector<int> positions;   // progress positions; Finished adds a 0
    int started = 0, finished = 0;

    void Rejected(const std::string& message) override { rejections.push_back(message); }
    void Started() override { ++started; }
    void Progress(int position) override { positions.push_back(position); }
    void Finished() override { ++finished; positions.push_back(0); }
};

struct RecordingStage : StageProgress {
    std::vector<std::pair<int, int>> parts;   // part, parts

    void Done(int part, int parts_) override { parts.emplace_back(part, parts_); }
};
