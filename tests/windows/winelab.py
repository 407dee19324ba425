#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Windows tests under Wine share: a virtual display (Xvfb with
openbox, tests/xdisplay.py), a Russian locale, a Wine prefix set as the lab's
machines are, its programs run under a timeout, and the run of a test's checks, which prints a
line per check and "N passed, N failed". Every process started here is ended
by its process id; the prefix's own Wine processes through its server."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from xdisplay import Display  # noqa: E402

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
STEP_TIMEOUT = 120
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lorven"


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


class Wine:
    """One Wine prefix: programs run with a timeout, paths and registry."""

    def __init__(self, prefix, env):
        self.prefix, self.env = prefix, env

    def run(self, *args, cwd=None, timeout=STEP_TIMEOUT):
        """The exit status, or None when the step did not end in time."""
        try:
            return subprocess.run([WINE, *args], env=self.env, cwd=cwd, timeout=timeout,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        except subprocess.TimeoutExpired:
            return None

    def host(self, path):
        """C:\\a\\b → the prefix's drive_c/a/b."""
        assert path[:3].upper() == "C:\\"
        return os.path.join(self.prefix, "drive_c", *path[3:].split("\\"))

    def has_key(self, key):
        return self.run("reg", "query", key, timeout=60) == 0

    def value(self, name):
        try:
            out = subprocess.run([WINE, "reg", "query", UNINSTALL_KEY, "/v", name], env=self.env, timeout=60,
                                 capture_output=True).stdout.decode(errors="replace")
        except subprocess.TimeoutExpired:
            return None
        for line in out.splitlines():
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[0] == name:
                return parts[2]
        return None


def session(prefix, body):
    """body(wine, display, check) in the prefix, with a Russian locale, on a
    display of its own; check(name, ok, detail) prints and counts each check.
    The prefix's Wine processes are ended afterwards. Returns the exit status."""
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
            try:
                body(wine, display, check)
            finally:
                # Wine's server and desktop for this prefix, started with its
                # first program: ended through the server, which ends this
                # prefix's processes alone.
                subprocess.run([WINESERVER, "-k"], env=wine.env, timeout=60)
                subprocess.run([WINESERVER, "-w"], env=wine.env, timeout=60)
    finally:
        shutil.rmtree(locales, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
