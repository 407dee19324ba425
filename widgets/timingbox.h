// SPDX-License-Identifier: GPL-3.0-or-later
// timingbox : the receiver-timing check box of both instruments, whose caption
// says the timing it stands for: «Синфазно» ticked, «Несинфазно» not.
#pragma once

class QCheckBox;

// Sets box's caption to the timing it shows and says whether that is in phase.
bool ShowTiming(QCheckBox* box);
