// SPDX-License-Identifier: GPL-3.0-or-later
// flowfixture : a fresh program for each test — the window flow started as the
// program's entry starts it — the messages it shows, and a way to watch the
// program end.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

class QWidget;
class WindowFlow;

// Sets the application up and starts the window flow as the program does: the
// introduction window, maximized; no other window exists yet. Messages are
// collected instead of shown.
void StartProgram();
// Destroys the flow and every window with it.
void EndProgram();
// The flow of the program StartProgram started.
WindowFlow& Flow();

// Messages shown since StartProgram.
const QStringList& Messages();
// Called at each message, before it is recorded (to see what is on screen then).
void OnMessage(std::function<void()> probe);

// Runs action inside the application's event loop and tells whether the
// program ended (the loop was left with result 0) within a second.
bool EndsProgram(const std::function<void()>& action);

// Writes the help file, with this content, into the working directory, where
// the help viewer looks it up; false when it cannot be written. By default a
// help file the viewer shows (an empty one it refuses).
bool WriteHelpFile(const QByteArray& content = "{\\rtf1 Справка}");

// Sets the window's outer width, keeping it in the normal (not maximized) state.
void SetOuterSize(QWidget* window, int outerWidth, int outerHeight);
