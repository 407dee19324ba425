// SPDX-License-Identifier: GPL-3.0-or-later
// leveltable : every reading the level meter can give — 8 switch settings ×
// 4 line types × 2 timings — measured once from zeroed buffers, before the
// walk, for comparing with what the meter shows.
#pragma once

#include "engine/runs.h"

#include <array>

class LevelTable {
public:
    // Measures all 64 settings; the engine's buffers are put back as they were.
    void Build();
    const LevelReading& Reading(const LevelSettings& s) const;

private:
    static int Index(const LevelSettings& s);
    std::array<LevelReading, 64> readings_{};
};
