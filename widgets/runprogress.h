// SPDX-License-Identifier: GPL-3.0-or-later
// runprogress : how both instruments show a run in progress. A run holds the
// event loop until it ends, so what it shows is painted as it goes: the bar
// appears with the wait cursor, moves at each step and goes at the end.
#pragma once

class QProgressBar;
class QRect;
class QString;
class QWidget;

// A window's run progress bar at place on parent, named name: 0 .. scaleEnd
// (the engine's scale), without text, hidden until a run starts; a screen
// reader hears name and description.
QProgressBar* MakeRunProgressBar(QWidget* parent, const char* objectName, const QRect& place, int scaleEnd,
                                 const QString& name, const QString& description);

class RunProgress {
public:
    //  bar : the window's progress bar, once it is made
    explicit RunProgress(QProgressBar* bar = nullptr) : bar_(bar) {}

    // Shows the bar and the wait cursor, and paints the bar now (with what
    // lies under it) when window is shown; call it after the window's own
    // changes for the run, so that they are painted too.
    void Started(QWidget* window);
    // Moves the bar; it repaints itself, and only itself.
    void Progress(int position);
    // Sets the bar back to 0, hides it and restores the cursor.
    void Finished();

private:
    QProgressBar* bar_;
};
