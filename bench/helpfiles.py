#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Help files that once froze the program, and files at the help reader's bounds,
shown in the real program on a virtual X display (Xvfb with openbox): for each,
the time from F1 in the quiz window until the program is idle again, its peak
resident memory above what it held before F1, and what it showed (the viewer,
and the message box when it refused the file).

    python3 bench/helpfiles.py [BIN_DIR]      (default build/bin)

It needs Xvfb, openbox and xdotool (tools/install-deps.sh bench). It ends only
the processes it started, by their process ids. Times are wall-clock on a
shared machine: compare them with the 3 s the viewer is allowed, not closely
with one another.
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bin"))
CAP = 60  # seconds: a file not done by then is reported as "over 60 s"
MIB = 1024 * 1024

sys.path.insert(0, os.path.join(ROOT, "tests"))
from xdisplay import Display as XDisplay  # noqa: E402


def files(folder):
    """(name, bytes) of every file measured."""
    help_file = open(os.path.join(ROOT, "assets", "LORVEN.dac"), "rb").read()
    head = help_file[:help_file.index(b"\\pard")]
    body = help_file[help_file.index(b"\\pard"):help_file.rindex(b"}")]
    rng = random.Random(7)
    words = "связь канал сигнал частота уровень импульс".split()
    return [
        ("the shipped help", help_file),
        ("largest font, 3400 words", b"{\\rtf1\\ansi\\fs6552 " + b"a " * 3400 + b"}"),
        ("\\sb31680 a\\par x 4000", b"{\\rtf1\\ansi " + b"\\sb31680 a\\par" * 4000 + b"}"),
        ("a\\u8232 x 920000", b"{\\rtf1\\ansi " + b"a\\u8232 " * 920000 + b"}"),
        ("7.9 MiB of tabs", b"\t" * int(7.9 * MIB)),
        ("shipped help at 1638 pt", re.sub(rb"\\fs\d+", rb"\\fs3276", help_file)),
        ("one 7.9 MiB line", b"a" * int(7.9 * MIB)),
        ("one 7.9 MiB line of words", (b"abcdefghij " * 800000)[:int(7.9 * MIB)]),
        ("3 million combining marks", "a".encode() + "\u0301".encode() * 3000000),
        ("100000 short paragraphs", "строка текста\n".encode() * 99999),
        ("the shipped help x 45", head + body * 45 + b"}"),
        ("Cyrillic words, 290000", "\n".join(" ".join(rng.choice(words) for _ in range(150))
                                              for _ in range(1900)).encode()),
        ("Chinese, 340000 characters", "\n".join("".join(chr(rng.randint(0x4E00, 0x9FFF)) for _ in range(2000))
                                                 for _ in range(170)).encode()),
        ("two scripts by turns, 220000", "\n".join("aя" * 1000 for _ in range(110)).encode()),
        ("tabs, 630000 in paragraphs", ("\t" * 900 + "\n").encode() * 700),
        ("40000 runs", b"{\\rtf1 " + b"\\b x\\b0 y" * 20000 + b"}"),
        ("64 sizes by turns", b"{\\rtf1 " + b"".join(b"\\fs%d x" % (2 + i % 64 * 2) for i in range(40000)) + b"}"),
        ("one paragraph, 990000 letters", b"a" * 990000),
        ("99990 \\line", b"{\\rtf1 " + b"line\\line " * 99990 + b"}"),
    ]


class Display(XDisplay):
    """The shared display (Xvfb and openbox, ended by their process ids),
    its windows found by the program's process id."""

    def __enter__(self):
        super().__enter__()
        self.env.pop("QT_QPA_PLATFORM", None)
        return self

    def visible(self, pid):
        return set(self.xdo("search", "--onlyvisible", "--pid", str(pid), "--name", "."))

    def window(self, name, pid, timeout):
        end = time.time() + timeout
        while time.time() < end:
            found = self.xdo("search", "--onlyvisible", "--pid", str(pid), "--name", name)
            if found:
                return found[0]
            time.sleep(0.1)
        return None

    def active(self, name, pid, timeout, settle):
        """The window, activated once it has settled for that many seconds; None when it did not show."""
        found = self.window(name, pid, timeout)
        if found:
            time.sleep(settle)
            self.xdo("windowactivate", found)
            time.sleep(0.5)
        return found

    def title(self, window):
        return " ".join(self.xdo("getwindowname", window))


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def mib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key):
                return int(line.split()[1]) // 1024
    return 0


def attempt(display, folder):
    """One start of the program: None when a key went astray on the way."""
    program = subprocess.Popen([os.path.join(BIN, "LORVEN")], cwd=folder, env=display.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        intro = display.active("Лабораторная работа № 2$", program.pid, 30, 0.5)
        if not intro:
            return None
        display.xdo("key", "--window", intro, "Return")
        quiz = display.active("Лабораторная работа №  2", program.pid, 15, 1)
        if not quiz:
            return None
        before = display.visible(program.pid)
        footprint = mib(program.pid, "VmRSS")
        start = time.time()
        display.xdo("key", "--window", quiz, "F1")
        ticks, busy, shown = cpu_ticks(program.pid), start, False
        while time.time() - start < CAP:
            time.sleep(0.02)
            now, now_ticks = time.time(), cpu_ticks(program.pid)
            if now_ticks != ticks:
                ticks, busy = now_ticks, now
            if not shown:
                shown = bool(display.visible(program.pid) - before)
                if not shown and now - start > 5 and now - busy > 2:
                    return None
            elif now - busy > 0.6:
                break
        over = time.time() - start >= CAP
        peak = mib(program.pid, "VmHWM")
        windows = sorted(display.title(w) for w in display.visible(program.pid) - before)
        return busy - start, over, footprint, peak, windows
    finally:
        program.kill()
        program.wait()


def main():
    with tempfile.TemporaryDirectory() as folder, Display() as display:
        print("| help file | size | time | peak memory above the footprint | shown |")
        print("|---|---|---|---|---|")
        for name, data in files(folder):
            with open(os.path.join(folder, "LORVEN.dac"), "wb") as f:
                f.write(data)
            result = None
            for _ in range(4):
                result = attempt(display, folder)
                if result:
                    break
            if not result:
                print(f"| {name} | {len(data)} B | no measurement | | |")
                continue
            seconds, over, footprint, peak, windows = result
            time_text = f"over {CAP} s" if over else f"{seconds:.2f} s"
            print(f"| {name} | {len(data) / 1024:.0f} KiB | {time_text} | {max(0, peak - footprint)} MiB "
                  f"| {', '.join(windows)} |", flush=True)


if __name__ == "__main__":
    main()
