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
import select
import shutil
import subprocess
import sys
import tempfile
import time

WINE = "/usr/lib/wine/wine64"

# Where the maximized windows have their controls on a 1280 × 1024 screen (as
# on Linux: the same faces, style and layout): the quiz's right answers and
# its "Готово"; the oscilloscope's f1 box, line list and test point 5.
QUIZ_ANSWERS = [(455, 117), (461, 201), (461, 232), (455, 306), (455, 435), (455, 501)]
QUIZ_DONE = (719, 502)
F1_BOX = (666, 828)
LINE_LIST = (632, 924)
TEST_POINT_5 = (499, 863)


def read_line(fd, timeout):
    """The first line written to the pipe fd, without its newline: Xvfb
    writes the display's number and the newline in two writes. Empty when
    none came in time or the writer closed the pipe."""
    data = b""
    end = time.time() + timeout
    while not data.endswith(b"\n") and time.time() < end:
        ready, _, _ = select.select([fd], [], [], max(0.0, end - time.time()))
        if not ready:
            break
        chunk = os.read(fd, 16)
        if not chunk:
            break
        data += chunk
    return data.decode().strip() if data.endswith(b"\n") else ""


def answers(env, timeout):
    """Whether the display in env answers within timeout seconds."""
    end = time.time() + timeout
    while time.time() < end:
        try:
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True,
                              timeout=5).returncode == 0:
                return True
        except subprocess.TimeoutExpired:
            pass
        time.sleep(0.2)
    return False


class Display:
    """Xvfb and openbox, both ended by their process ids."""

    def __enter__(self):
        # Xvfb picks a free display itself; another server starting at the same
        # moment can take the same number, so a display that does not answer
        # is started again. Its number is read up to the newline: a pipe
        # closed after the number alone ended Xvfb at its second write.
        for _ in range(5):
            read, write = os.pipe()
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                          "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
            os.close(write)
            self.name = ":" + read_line(read, 30)
            os.close(read)
            self.env = dict(os.environ, DISPLAY=self.name)
            if self.name != ":" and self.xvfb.poll() is None and answers(self.env, 10):
                break
            self.xvfb.terminate()
            self.xvfb.wait()
        else:
            raise RuntimeError("Xvfb did not start a display")
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        return self

    def __exit__(self, *exc):
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait()

    def xdo(self, *args):
        try:
            return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                                  timeout=10).stdout.split()
        except subprocess.TimeoutExpired:
            return []

    def window(self, name, timeout):
        end = time.time() + timeout
        while time.time() < end:
            found = self.xdo("search", "--onlyvisible", "--name", name)
            if found:
                return found[0]
            time.sleep(0.2)
        return None

    def click(self, x, y):
        self.xdo("mousemove", str(x), str(y))
        time.sleep(0.3)
        self.xdo("click", "1")
        time.sleep(0.5)

    def screenshot(self, path, window=None):
        """The screen, or one window with its frame (a window on top of
        another can read as black in a grab of the whole screen)."""
        raw = path + ".xwd"
        where = ["-id", window, "-frame"] if window else ["-root"]
        subprocess.run(["xwd", *where, "-silent", "-out", raw], env=self.env, check=True)
        subprocess.run(["convert", raw, path], check=True)
        os.remove(raw)


def russian_locale(folder):
    """A Russian UTF-8 locale of our own (LOCPATH), so that Wine's code page is
    1251 as on the lab's machines, without changing the machine's locales."""
    target = os.path.join(folder, "ru_RU.UTF-8")
    subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", target], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return {"LOCPATH": folder, "LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"}


def wine_prefix(env):
    """The prefix as the lab's machines are: Windows 10 (Wine's own default,
    Windows 7, is one the installer refuses)."""
    subprocess.run([WINE, "winecfg", "-v", "win10"], env=env, timeout=120,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def walk(display, env, folder, cwd, out, check):
    """The program in folder, started in cwd, through its windows; whether
    it ended when they were closed."""
    program = subprocess.Popen([WINE, os.path.join(folder, "LORVEN.exe")], cwd=cwd, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        intro = display.window("Лабораторная работа № 2", 90)
        if check("the introduction is shown", intro):
            # Wine under openbox tells a window its maximized size only
            # some time after the frame has it: each step waits for that.
            time.sleep(3)
            display.screenshot(os.path.join(out, "1-introduction.png"))
            display.xdo("windowactivate", "--sync", intro)
            display.xdo("key", "Escape")
        quiz = display.window("Лабораторная работа №  2", 30)
        if check("Esc goes on to the quiz", quiz):
            time.sleep(3)
            display.screenshot(os.path.join(out, "2-quiz.png"))
            for x, y in QUIZ_ANSWERS + [QUIZ_DONE]:
                display.click(x, y)
        entry = display.window("^Lorven$", 30)
        if check("the quiz passed shows the entry message", entry):
            time.sleep(1)
            display.screenshot(os.path.join(out, "3-entry.png"), entry)
            display.xdo("windowactivate", "--sync", entry)
            display.xdo("key", "Return")
        time.sleep(3)
        oscilloscope = [w for w in display.xdo("search", "--onlyvisible", "--name", "Лабораторная работа № 2$")
                        if w != intro]
        if check("the oscilloscope is shown", oscilloscope):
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
        if check("F1 opens the help from the help's folder", helpview):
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
        return check("the program ends when its windows are closed", program.poll() is not None, "still running")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    installer, prefix, out = (os.path.abspath(a) for a in sys.argv[1:])
    from installer_checks import Wine, run
    os.makedirs(out, exist_ok=True)
    passed = failed = 0

    def check(name, ok, detail=""):
        nonlocal passed, failed
        passed, failed = passed + bool(ok), failed + (not ok)
        print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + str(detail)), flush=True)
        return ok

    locales = tempfile.mkdtemp(prefix="lorven-locale-")
    try:
        base = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                    **russian_locale(locales))
        base.pop("QT_QPA_PLATFORM", None)
        with Display() as display:
            wine = Wine(prefix, dict(base, DISPLAY=display.name))
            wine_prefix(wine.env)
            run(installer, wine, check, out, display=display,
                program=lambda folder, cwd: walk(display, wine.env, folder, cwd, out, check))
            # Wine's server and desktop for this prefix, started with the
            # installer: ended through the server, which ends this prefix's
            # processes alone.
            subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=wine.env, timeout=60)
            subprocess.run(["/usr/lib/wine/wineserver", "-w"], env=wine.env, timeout=60)
    finally:
        shutil.rmtree(locales, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.exit(main())
