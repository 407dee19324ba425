// SPDX-License-Identifier: GPL-3.0-or-later
#include "leveltable.h"

#include "enginesnapshot.h"

#include <memory>

int LevelTable::Index(const LevelSettings& s)
{
    // Example: cb1 and cb3 on give switches 5; with lineType 2 and out of phase the index is (5 ×
    // 4 + 2) × 2 + 1 = 45. The index stays under 64 only if lineType is in 0 .. 3.
    const int switches = (s.channel1On ? 1 : 0) | (s.channel2On ? 2 : 0) | (s.channel3On ? 4 : 0);
    const int timing = s.syncOffset == InPhaseOffset ? 0 : 1;
    return (switches * 4 + s.lineType) * 2 + timing;
}

void LevelTable::Build()
{
    // Kept so that the walk's own buffers come back after the 64 measurements.
    const auto kept = std::make_unique<EngineSnapshot>(EngineSnapshot::Take());
    SilentSink silent;
    for (int switches = 0; switches < 8; ++switches) {
        for (LineType line : {IdealLine, LinearDistortion, NonlinearDistortion, BlankLine}) {
            for (SyncOffset offset : bothTimings) {
                LevelSettings s{(switches & 1) != 0, (switches & 2) != 0, (switches & 4) != 0,
                                line, offset};
                // Every reading from zeroed buffers, as after start-up.
                for (int n = 1; n <= EngineSnapshot::Buffers; ++n)
                    EngineBuffer(n).fill(0);
                readings_[Index(s)] = MeasureLevel(s, silent);
            }
        }
    }
    kept->Restore();
}

const LevelReading& LevelTable::Reading(const LevelSettings& s) const
{
    // at() throws std::out_of_range for an index outside 0 .. 63.
    return readings_.at(Index(s));
}
