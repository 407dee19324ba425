// SPDX-License-Identifier: GPL-3.0-or-later
// enginesnapshot : a copy of everything the engine keeps between runs — the
// fifteen test-point buffers, powerScratch and chan1OutStart — to put back
// after a reference run, and to compare.
#pragma once

#include "engine/waveform.h"

#include <QString>

#include <array>
#include <cstdint>

struct EngineSnapshot {
    static constexpr int Buffers = TestPointCount + 1;   // powerScratch last
    std::array<Waveform, Buffers> buffers;
    std::int32_t firstSample13 = 0;                      // chan1OutStart

    static EngineSnapshot Take();
    void Restore() const;
};

// Empty when a and b hold the same values; otherwise where they first differ.
QString FirstDifference(const EngineSnapshot& a, const EngineSnapshot& b);

// The engine's buffer number n: test points 1 .. 15, then 16 for powerScratch.
Waveform& EngineBuffer(int n);
