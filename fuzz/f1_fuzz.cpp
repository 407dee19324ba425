// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the typed frequency: any bytes as the f1 entry's text,
// with either decimal separator and any line choice, through the whole
// oscilloscope run. A refusal must leave every buffer as it was; a run must
// keep sample 1600 of every buffer at 0. Build and run with run.sh.
#include "engine/frequency.h"
#include "engine/runs.h"
#include "engine/waveform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
struct RefusalSink : SilentSink {
    bool refused = false;
    void Rejected(const std::string&) override { refused = true; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto lineType = static_cast<LineType>(data[0] % 6 - 1);   // -1 .. 4, one beyond the list
    const std::string_view separator = (data[0] & 0x80) ? "." : ",";
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    ParseTypedNumber(text, separator);
    const Waveform before = chan1Source;
    RefusalSink sink;
    RunOscilloscope(text, lineType, (data[0] & 0x40) ? OutOfPhaseOffset : InPhaseOffset, sink, separator);
    if (sink.refused && chan1Source != before)
        std::abort();
    for (int tp = 1; tp <= TestPointCount; ++tp)
        if ((*TestPointBuffer(tp))[1600] != 0)
            std::abort();
    return 0;
}
