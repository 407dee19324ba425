// SPDX-License-Identifier: GPL-3.0-or-later
#include "enginesnapshot.h"

// Only n equal to Buffers, one past the last test point, names powerScratch; every other n goes to
// TestPointBuffer unchecked, so n must lie in 1 .. Buffers.
Waveform& EngineBuffer(int n)
{
    return n == EngineSnapshot::Buffers ? powerScratch : *TestPointBuffer(n);
}

EngineSnapshot EngineSnapshot::Take()
{
    EngineSnapshot s;
    // Engine numbers start at 1, so buffer n lands in slot n - 1 and powerScratch ends up in the
    // last slot.
    for (int n = 1; n <= Buffers; ++n)
        s.buffers[n - 1] = EngineBuffer(n);
    s.firstSample13 = chan1OutStart;
    return s;
}

void EngineSnapshot::Restore() const
{
    // Writes back in the same numbering Take used, so a Take followed by a Restore leaves the
    // engine as it was.
    for (int n = 1; n <= Buffers; ++n)
        EngineBuffer(n) = buffers[n - 1];
    chan1OutStart = firstSample13;
}

QString FirstDifference(const EngineSnapshot& a, const EngineSnapshot& b)
{
    // Element by element: the padding bytes of long double carry no value.
    for (int n = 0; n < EngineSnapshot::Buffers; ++n) {
        for (int i = 0; i < BufferSamples; ++i) {
            if (a.buffers[n][i] != b.buffers[n][i]) {
                const QString name = n + 1 == EngineSnapshot::Buffers
                                         ? QStringLiteral("powerScratch")
                                         : QStringLiteral("test point %1").arg(n + 1);
                return QStringLiteral("%1, sample %2: %3 against %4")
                    .arg(name).arg(i)
                    .arg(double(a.buffers[n][i]), 0, 'g', 17)
                    .arg(double(b.buffers[n][i]), 0, 'g', 17);
            }
        }
    }
    // Checked only once every buffer matches, so the text always names a single, first difference.
    if (a.firstSample13 != b.firstSample13)
        return QStringLiteral("chan1OutStart: %1 against %2").arg(a.firstSample13).arg(b.firstSample13);
    return {};
}
