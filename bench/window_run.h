// SPDX-License-Identifier: GPL-3.0-or-later
// window_run : the oscilloscope run as a student starts it in the real window
// (offscreen), from the key press to the painted window, beside the same run
// reporting to nobody; their difference is what the window adds to a run.
#pragma once

// Makes the application object (offscreen unless a platform is asked for)
// and registers "window/ideal/run" and "window/ideal/engine".
void RegisterWindowRuns(int& argc, char** argv);

// Ends the application object, before main returns.
void EndWindowRuns();

// Prints the two times and what the window adds, against its target (2 ms);
// false when the target is missed. A filtered-out pair prints as not run.
bool PrintWindowOverhead(double runSeconds, double engineSeconds, bool measured);
