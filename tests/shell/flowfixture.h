// flowfixture : fresh program windows for each test, the messages they show,
// and a way to watch the program end.
#pragma once

#include <QStringList>

#include <functional>

class QWidget;

// Creates the introduction window as the program does at start; every other
// window reference is empty. Messages are collected instead of shown.
void StartProgram();
// Destroys every window and empties the window references.
void EndProgram();

// Messages shown since StartProgram.
const QStringList& Messages();
// Called at each message, before it is recorded (to see what is on screen then).
void OnMessage(std::function<void()> probe);

// Runs action inside the application's event loop and tells whether the
// program ended (the loop was left with result 0) within a second.
bool EndsProgram(const std::function<void()>& action);

// Sets the window's outer width, keeping it in the normal (not maximized) state.
void SetOuterSize(QWidget* window, int outerWidth, int outerHeight);
