#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The answer key built for Windows, run under Wine, against the same key built
for Linux: the same levels to the byte, every waveform sample within 1e-13,
and the same trace pixels (the oscilloscope's picture of a test point is the
same SVG to the byte).

Usage: compare_key.py LINUX_KEY WINDOWS_KEY.exe [WINE]
Prints one line per case and a closing "N passed, N failed"; exits 1 when any
case differs.
"""
import subprocess
import sys

TOLERANCE = 1e-13

# Frequencies as the lab's variants give them, the band's edges, a fraction
# and an exponent; every line type and both timings.
WAVEFORM_CASES = [(f1, line, timing)
                  for f1 in ("300", "1000", "3449", "512.25", "2e3")
                  for line in ("ideal", "linear", "nonlinear", "none")
                  for timing in ("in", "out")]
PLOT_CASES = [(point, f1, line, timing, ampl, time)
              for point in (1, 3, 5, 6, 10, 11, 13, 14, 15)
              for f1, line, timing, ampl, time in (("1000", "ideal", "in", "3", "3"),
                                                   ("3449", "linear", "out", "1", "5"),
                                                   ("300", "nonlinear", "in", "4", "1"))]


def run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    return result.returncode, result.stdout


def numbers_close(a, b):
    try:
        x, y = float(a), float(b)
    except ValueError:
        return a == b
    return abs(x - y) <= TOLERANCE * max(1.0, abs(x))


def csv_close(linux, windows):
    """None when every field agrees, else the first difference."""
    left, right = linux.decode().splitlines(), windows.decode().splitlines()
    if len(left) != len(right):
        return f"{len(left)} lines against {len(right)}"
    for n, (a, b) in enumerate(zip(left, right), 1):
        fa, fb = a.split(","), b.split(",")
        if len(fa) != len(fb):
            return f"line {n}: {len(fa)} fields against {len(fb)}"
        for column, (x, y) in enumerate(zip(fa, fb)):
            if not numbers_close(x, y):
                return f"line {n}, column {column + 1}: {x} against {y}"
    return None


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    linux_key = [sys.argv[1]]
    windows_key = ([sys.argv[3]] if len(sys.argv) == 4 else []) + [sys.argv[2]]
    passed = failed = 0

    def check(name, problem):
        nonlocal passed, failed
        if problem:
            failed += 1
            print(f"FAIL {name}: {problem}")
        else:
            passed += 1
            print(f"ok   {name}")

    for args in (["levels"], ["levels", "--csv"]):
        (s1, out1), (s2, out2) = run(linux_key + args), run(windows_key + args)
        check(" ".join(args), None if (s1, out1) == (s2, out2) and s1 == 0 and out1
              else f"status {s1}/{s2}, {len(out1)}/{len(out2)} bytes, the same: {out1 == out2}")

    for f1, line, timing in WAVEFORM_CASES:
        args = ["waveforms", "--f1", f1, "--line", line, "--timing", timing]
        (s1, out1), (s2, out2) = run(linux_key + args), run(windows_key + args)
        problem = f"status {s1}/{s2}" if s1 != 0 or s2 != 0 else csv_close(out1, out2)
        check(" ".join(args), problem)

    for point, f1, line, timing, ampl, time in PLOT_CASES:
        args = ["plot", "--point", str(point), "--f1", f1, "--line", line, "--timing", timing,
                "--ampl", ampl, "--time", time]
        (s1, out1), (s2, out2) = run(linux_key + args), run(windows_key + args)
        check(" ".join(args), None if s1 == s2 == 0 and out1 == out2
              else f"status {s1}/{s2}, the same: {out1 == out2}")

    # A refusal is a refusal on both: the same status and nothing on standard output.
    for args in (["waveforms", "--f1", "3450", "--line", "ideal", "--timing", "in"], ["frobnicate"]):
        (s1, out1), (s2, out2) = run(linux_key + args), run(windows_key + args)
        check(" ".join(args), None if s1 == s2 != 0 and out1 == out2 == b""
              else f"status {s1}/{s2}, output {len(out1)}/{len(out2)} bytes")

    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
