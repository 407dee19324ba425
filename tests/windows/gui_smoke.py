#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows installer and program under Wine, on a virtual X display (Xvfb
with openbox) as a lab's administrator and user meet them: the installer's
checks (installer_checks.py: silent installs and removals under a timeout,
the department's help kept, removal of the program's own files only), and
in their midst, after a silent install over a deleted folder with a stale
entry, the installed program started as its shortcut starts it (in
%ProgramData%\Lorven, the help's folder): it shows the introduction, goes on
to the quiz by keyboard, passes it by mouse, shows the oscilloscope's trace
of test point 5 after a run, opens the help (F1), and ends when its windows
are closed. Screenshots of each step go to OUT_DIR.

Usage: gui_smoke.py INSTALLER.exe WINEPREFIX OUT_DIR
Needs Xvfb, openbox, xdotool, xwd and ImageMagick's convert, and Wine
(tools/install-deps.sh windows). Every process it starts is ended by its
process id. Prints a line per check and "N passed, N failed".
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installer_checks import run  # noqa: E402
from winelab import WINE, session  # noqa: E402

# Where the maximized windows have their controls on a 1280 × 1024 screen (as
# on Linux: the same faces, style and layout): the quiz's right answers and
# its "Готово"; the oscilloscope's f1 box, line list and test point 5.
QUIZ_ANSWERS = [(455, 117), (461, 201), (461, 232), (455, 306), (455, 435), (455, 501)]
QUIZ_DONE = (719, 502)
F1_BOX = (666, 828)
LINE_LIST = (632, 924)
TEST_POINT_5 = (499, 863)


def walk(display, env, folder, cwd, out, check):
    """The program in folder, started in cwd, through its windows; whether
    every step of it went right."""
    results = []

    def step(name, ok, detail=""):
        results.append(bool(check(name, ok, detail)))
        return ok

    program = subprocess.Popen([WINE, os.path.join(folder, "LORVEN.exe")], cwd=cwd, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        intro = display.window("Лабораторная работа № 2", 90)
        if step("the introduction is shown", intro):
            # Wine under openbox tells a window its maximized size only
            # some time after the frame has it: each step waits for that.
            time.sleep(3)
            display.screenshot(os.path.join(out, "1-introduction.png"))
            display.xdo("windowactivate", "--sync", intro)
            display.xdo("key", "Escape")
        quiz = display.window("Лабораторная работа №  2", 30)
        if step("Esc goes on to the quiz", quiz):
            time.sleep(3)
            display.screenshot(os.path.join(out, "2-quiz.png"))
            for x, y in QUIZ_ANSWERS + [QUIZ_DONE]:
                display.click(x, y)
        entry = display.window("^Lorven$", 30)
        if step("the quiz passed shows the entry message", entry):
            time.sleep(1)
            display.screenshot(os.path.join(out, "3-entry.png"), entry)
            display.xdo("windowactivate", "--sync", entry)
            display.xdo("key", "Return")
        time.sleep(3)
        oscilloscope = [w for w in display.xdo("search", "--onlyvisible", "--name", "Лабораторная работа № 2$")
                        if w != intro]
        if step("the oscilloscope is shown", oscilloscope):
            display.click(*F1_BOX)
            display.xdo("type", "--delay", "100", "1000")
            display.click(*LINE_LIST)
            display.xdo("key", "Down")
            display.xdo("key", "Return")
            time.sleep(1)
            display.click(*TEST_POINT_5)
            time.sleep(2)
            display.screenshot(os.path.join(out, "4-oscilloscope.png"))
            display.xdo("key", "F1")
        helpview = display.window("Справочная система", 30)
        if step("F1 opens the help from the help's folder", helpview):
            time.sleep(2)
            display.screenshot(os.path.join(out, "5-help.png"), helpview)
            display.xdo("windowactivate", "--sync", helpview)
            display.xdo("key", "alt+F4")
            time.sleep(1)
        # Closing the oscilloscope as a user does (the window manager's
        # close) ends the program through the close chain.
        for window in oscilloscope[:1] + [quiz]:
            if window and program.poll() is None:
                display.xdo("windowactivate", "--sync", window)
                display.xdo("key", "alt+F4")
                time.sleep(2)
        try:
            program.wait(60)
        except subprocess.TimeoutExpired:
            pass
        step("the program ends when its windows are closed", program.poll() is not None, "still running")
        return all(results)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    installer, prefix, out = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(out, exist_ok=True)
    return session(prefix, lambda wine, display, check: run(
        installer, wine, check, out, display=display,
        program=lambda folder, cwd: walk(display, wine.env, folder, cwd, out, check)))


if __name__ == "__main__":
    sys.exit(main())
