#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A virtual X display for the scripts that drive the program's windows
(the Windows tests under Wine, bench/helpfiles.py): Xvfb with openbox at
1280 × 1024, its number read reliably, and the xdotool, xwd and ImageMagick
calls they make on it. Both servers are ended by their process ids."""
import os
import select
import subprocess
import time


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
