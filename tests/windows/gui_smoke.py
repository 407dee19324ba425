#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows installer and program under Wine, on a virtual X display (Xvfb
with openbox) as a lab's user meets them: the installer runs silently, the
installed program starts in its folder from the shortcut's command, shows the
introduction, goes on to the quiz by keyboard, opens the help (F1), and ends
when its windows are closed; the uninstaller then leaves nothing behind.
Screenshots of each step go to OUT_DIR.

Usage: gui_smoke.py INSTALLER.exe WINEPREFIX OUT_DIR
Needs Xvfb, openbox, xdotool, xwd and ImageMagick's convert, and Wine
(tools/install-deps.sh windows). Every process it starts is ended by its
process id. Prints a line per check and "N passed, N failed".
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

WINE = "/usr/lib/wine/wine64"


class Display:
    """Xvfb and openbox, both ended by their process ids."""

    def __enter__(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        self.name = ":" + os.read(read, 16).decode().strip()
        os.close(read)
        self.env = dict(os.environ, DISPLAY=self.name)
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

    def screenshot(self, path):
        raw = path + ".xwd"
        subprocess.run(["xwd", "-root", "-silent", "-out", raw], env=self.env, check=True)
        subprocess.run(["convert", raw, path], check=True)
        os.remove(raw)


def russian_locale(folder):
    """A Russian UTF-8 locale of our own (LOCPATH), so that Wine's code page is
    1251 as on the lab's machines, without changing the machine's locales."""
    target = os.path.join(folder, "ru_RU.UTF-8")
    subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", target], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return {"LOCPATH": folder, "LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8"}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    installer, prefix, out = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(out, exist_ok=True)
    passed = failed = 0

    def check(name, ok, detail=""):
        nonlocal passed, failed
        passed, failed = passed + bool(ok), failed + (not ok)
        print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
        return ok

    locales = tempfile.mkdtemp(prefix="lorven-locale-")
    try:
        base = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                    **russian_locale(locales))
        base.pop("QT_QPA_PLATFORM", None)
        with Display() as display:
            env = dict(base, DISPLAY=display.name)
            folder = os.path.join(prefix, "drive_c", "Program Files", "Lorven")
            subprocess.run([WINE, installer, "/S"], env=env, timeout=300)
            # The silent installer returns before its copy has finished.
            end = time.time() + 120
            while time.time() < end and not os.path.exists(os.path.join(folder, "Uninstall.exe")):
                time.sleep(0.5)
            time.sleep(2)
            check("installed into Program Files", os.path.isfile(os.path.join(folder, "LORVEN.exe"))
                  and os.path.isfile(os.path.join(folder, "LORVEN.dac")), folder)

            program = subprocess.Popen([WINE, "LORVEN.exe"], cwd=folder, env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                intro = display.window("Лабораторная работа № 2", 90)
                if check("the introduction is shown", intro):
                    time.sleep(2)
                    display.screenshot(os.path.join(out, "1-introduction.png"))
                    display.xdo("windowactivate", "--sync", intro)
                    display.xdo("key", "--window", intro, "Escape")
                quiz = display.window("Лабораторная работа №  2", 30)
                if check("Esc goes on to the quiz", quiz):
                    time.sleep(2)
                    display.screenshot(os.path.join(out, "2-quiz.png"))
                    display.xdo("windowactivate", "--sync", quiz)
                    display.xdo("key", "--window", quiz, "F1")
                helpview = display.window("Справочная система", 30)
                if check("F1 opens the help", helpview):
                    time.sleep(2)
                    display.screenshot(os.path.join(out, "3-help.png"))
                    display.xdo("windowclose", helpview)
                # The quiz's window closed ends the program (through the flow).
                if quiz:
                    display.xdo("windowclose", quiz)
                if intro:
                    time.sleep(1)
                    display.xdo("windowclose", intro)
                try:
                    program.wait(60)
                except subprocess.TimeoutExpired:
                    pass
                check("the program ends when its windows are closed", program.poll() is not None,
                      "still running")
            finally:
                if program.poll() is None:
                    program.kill()
                    program.wait()

            uninstaller = os.path.join(folder, "Uninstall.exe")
            if os.path.exists(uninstaller):
                subprocess.run([WINE, uninstaller, "/S"], env=env, timeout=300)
                end = time.time() + 120
                while time.time() < end and os.path.exists(folder):
                    time.sleep(0.5)
            check("the uninstaller leaves nothing", not os.path.exists(folder),
                  "left: " + ", ".join(sorted(os.listdir(folder))) if os.path.exists(folder) else "")
    finally:
        shutil.rmtree(locales, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
