// SPDX-License-Identifier: GPL-3.0-or-later
// timingbox : the receiver-timing check box of both instruments, whose caption
// says the timing it stands for: «Синфазно» ticked, «Несинфазно» not.
#pragma once

class QCheckBox;
class QRect;
class QString;
class QWidget;

// The box at place on parent, named name: ticked, «Синфазно», with hint; a
// screen reader names it by what a tick means, "Синфазная работа", since its
// caption changes with its state.
QCheckBox* MakeTimingBox(QWidget* parent, const char* name, const QRect& place, const QString& hint);

// Whether box stands for the in-phase timing.
bool InPhase(const QCheckBox* box);

// Sets box's caption to the timing it stands for.
void CaptionTiming(QCheckBox* box);
