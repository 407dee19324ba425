// SPDX-License-Identifier: GPL-3.0-or-later
// runs : the two complete simulations that the instruments start — the
// oscilloscope run (all fifteen test points for a typed f1) and the level
// measurement at channel 2's output.
#pragma once

#include "engine/line.h"
#include "engine/real.h"
#include "engine/receiver.h"
#include "engine/runsink.h"
#include "engine/transmitter.h"
#include "engine/waveform.h"

#include <cstdint>
#include <string>
#include <string_view>

// The stages whose fast forms differ from their literal formulas. The runs use
// fastKernels; tests and the benchmark swap in literalKernels to compare.
struct Kernels {
    void (*formChannelSignals)(Real omega1, const ChannelSignals& out);
    void (*linearLine)(const Waveform& lineIn, Waveform& lineOut, StageProgress& progress);
    void (*filterChannels)(const ChannelBuffers& gates, const ChannelBuffers& outputs, FilterGains gains,
                           StageProgress& progress);
};
extern const Kernels fastKernels;
extern const Kernels literalKernels;

inline constexpr char BadFrequencyMessage[] =
    "Некорректное значение частоты сигнала канала №1 : ";
inline constexpr char FrequencyRangeMessage[] =
    "Частота сигнала выходит за пределы диапазона КТЧ ";

// f1 from the entry's text as the oscilloscope run takes it: rounded to whole
// hundreds (halves up) from 2200 Hz, and within the voice channel's
// 300 .. 3400 Hz; otherwise the message that refuses it. An empty text gives
// the message for a bad number; the run itself ignores an empty entry.
struct CheckedFrequency {
    Real hertz = 0;            // the f1 the run uses; 0 when refused
    std::string refusal;       // empty when accepted
};
CheckedFrequency CheckFrequency(std::string_view f1Text, std::string_view decimalSeparator);

// The receiver filters' gains. The oscilloscope run amplifies four times more
// than the level measurement, so that its traces fill the screen; the meter's
// readings are in the meter's own.
inline constexpr FilterGains oscilloscopeGains{2, 4};
inline constexpr FilterGains levelMeterGains{0.5L, 1};

// The oscilloscope run.
//  f1Text           : the f1 entry's text as typed (UTF-8, untrimmed)
//  lineType         : NoLineChosen leaves the line's output as it was
//  decimalSeparator : the user's decimal separator, UTF-8
//  points           : the buffers it writes and test point 13's start, the
//                     program's unless others are given
void RunOscilloscope(std::string_view f1Text, LineType lineType, SyncOffset syncOffset,
                     RunSink& sink, std::string_view decimalSeparator = ",",
                     const Kernels& kernels = fastKernels, TestPoints& points = ProgramTestPoints());

struct LevelSettings {
    bool channel1On = false;
    bool channel2On = false;
    bool channel3On = false;   // channel 3 and the sync pulses
    LineType lineType = BlankLine;   // a line is always chosen
    SyncOffset syncOffset = InPhaseOffset;
};

struct LevelReading {
    bool hasSignal = false;
    Real levelDb = 0;          // whole hundredths of a dB; only when hasSignal
};

// The level measurement at channel 2's output (test point 14), in dB
// relative to a mean square of 1. It writes the test points as a run does,
// and the squared output into scratch.
//  points  : the buffers it writes, the program's unless others are given
//  scratch : where it squares the output, the program's powerScratch unless another is given
LevelReading MeasureLevel(LevelSettings settings, RunSink& sink, const Kernels& kernels = fastKernels,
                          TestPoints& points = ProgramTestPoints(), Waveform& scratch = powerScratch);

// The reading as the meter shows it: "-18.25 dB" with the given decimal
// separator, or "Сигнала нет".
std::string LevelText(const LevelReading& reading, std::string_view decimalSeparator = ",");

inline constexpr char NoSignalText[] = "Сигнала нет";
