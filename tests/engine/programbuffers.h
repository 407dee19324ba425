// SPDX-License-Identifier: GPL-3.0-or-later
// programbuffers : the program-wide buffers grouped as the engine's stages
// take them, for tests that run a stage on what the windows show.
#pragma once

#include "engine/receiver.h"
#include "engine/transmitter.h"
#include "engine/waveform.h"

inline const ChannelSignals programSignals{chan1Source, chan2Source, chan3Source, samplePulses,
                                           chan1Pam,    chan2Pam,    chan3Pam};
inline const ChannelBuffers programGates{chan1Gate, chan2Gate, chan3Gate};
inline const ChannelBuffers programOutputs{chan1Out, chan2Out, chan3Out};
