// SPDX-License-Identifier: GPL-3.0-or-later
// Runs must not allocate: every buffer is program-wide and every scratch array
// lives on the stack or was made when the program started.
#include "engine/runs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(Allocation, NoRunAllocates)
{
    SilentSink sink;
    RunOscilloscope("1000", LinearDistortion, InPhaseOffset, sink);   // first use of any lazily made table
    MeasureLevel({true, true, true, LinearDistortion, InPhaseOffset}, sink);
    for (LineType lineType : {NoLineChosen, IdealLine, LinearDistortion, NonlinearDistortion, BlankLine}) {
        const long before = allocations;
        RunOscilloscope("440,5", lineType, OutOfPhaseOffset, sink);
        MeasureLevel({true, true, true, lineType == NoLineChosen ? IdealLine : lineType, OutOfPhaseOffset}, sink);
        EXPECT_EQ(allocations - before, 0) << "line type " << lineType;
    }
}
