#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build's engine (the answer key compiled to WebAssembly, run
under node) against the desktop's key: the same levels to the byte, every
waveform sample within 1e-13, and the same trace pixels, except that a pixel
may lie one row off where its sample is within 1e-15 of a pixel edge (there
WebAssembly's binary128 and the desktop's 80-bit reals may round apart).
Counts such pixels and the largest sample difference.

Usage: fidelity.py DESKTOP_KEY WEB_KEY.js
Prints one line per case and a summary; exits 1 when any case fails.
"""
from decimal import Decimal
import re
import subprocess
import sys

TOLERANCE = 1e-13
EDGE = Decimal("1e-15")

WAVEFORM_CASES = [(f1, line, timing)
                  for f1 in ("300", "1000", "3449", "512.25", "2e3")
                  for line in ("ideal", "linear", "nonlinear", "none")
                  for timing in ("in", "out")]
# Every test point at four settings that between them take every line,
# both timings, every amplitude scale and the time scales' ends.
PLOT_SETTINGS = [("1000", "ideal", "in", 3, 3), ("3449", "linear", "out", 1, 5),
                 ("300", "nonlinear", "in", 4, 1), ("512.25", "none", "out", 2, 2)]
PLOT_CASES = [(point, *setting) for setting in PLOT_SETTINGS for point in range(1, 16)]


def run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    return result.returncode, result.stdout


def waveform_table(csv):
    """Rows of fields; row 0 is the header."""
    return [line.split(",") for line in csv.decode().splitlines()]


def largest_difference(desktop, web):
    """(largest relative difference, problem or None)."""
    a, b = waveform_table(desktop), waveform_table(web)
    if len(a) != len(b) or a[0] != b[0]:
        return 0.0, "headers or row counts differ"
    worst = 0.0
    for n, (ra, rb) in enumerate(zip(a[1:], b[1:]), 2):
        if len(ra) != len(rb):
            return worst, f"row {n}: {len(ra)} fields against {len(rb)}"
        for x, y in zip(ra, rb):
            if x == y:
                continue
            try:
                fx, fy = float(x), float(y)
            except ValueError:
                return worst, f"row {n}: {x} against {y}"
            worst = max(worst, abs(fx - fy) / max(1.0, abs(fx)))
    return worst, (f"difference {worst:.3g} over {TOLERANCE}" if worst > TOLERANCE else None)


def trace_points(svg):
    points = re.search(rb'<polyline[^>]* points="([^"]*)"', svg).group(1).decode().split()
    return [tuple(float(c) for c in p.split(",")) for p in points]


def trace_start(point, table):
    return {13: int(table[1][-1]), 14: 320, 15: 399}.get(point, 0)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    desktop = [sys.argv[1]]
    web = ["node", "--no-experimental-fetch", sys.argv[2]]
    passed = failed = 0
    edge_pixels = 0
    worst = 0.0

    def check(name, problem):
        nonlocal passed, failed
        if problem:
            failed += 1
            print(f"FAIL {name}: {problem}")
        else:
            passed += 1
            print(f"ok   {name}")

    for args in (["levels"], ["levels", "--csv"]):
        (s1, out1), (s2, out2) = run(desktop + args), run(web + args)
        check(" ".join(args), None if s1 == s2 == 0 and out1 == out2 and out1
              else f"status {s1}/{s2}, {len(out1)}/{len(out2)} bytes, the same: {out1 == out2}")

    desktop_waveforms = {}
    for f1, line, timing in WAVEFORM_CASES:
        args = ["waveforms", "--f1", f1, "--line", line, "--timing", timing]
        (s1, out1), (s2, out2) = run(desktop + args), run(web + args)
        desktop_waveforms[f1, line, timing] = waveform_table(out1)
        if s1 != 0 or s2 != 0:
            check(" ".join(args), f"status {s1}/{s2}")
            continue
        difference, problem = largest_difference(out1, out2)
        worst = max(worst, difference)
        check(" ".join(args), problem)

    for point, f1, line, timing, ampl, time in PLOT_CASES:
        args = ["plot", "--point", str(point), "--f1", f1, "--line", line, "--timing", timing,
                "--ampl", str(ampl), "--time", str(time)]
        (s1, out1), (s2, out2) = run(desktop + args), run(web + args)
        if s1 != 0 or s2 != 0:
            check(" ".join(args), f"status {s1}/{s2}")
            continue
        a, b = trace_points(out1), trace_points(out2)
        table = desktop_waveforms[f1, line, timing]
        start = trace_start(point, table)
        problem = None if len(a) == len(b) else f"{len(a)} points against {len(b)}"
        off = 0
        for i, (pa, pb) in enumerate(zip(a, b)):
            if pa == pb or problem:
                continue
            # Point 0 is the zero line at x = 0; point i ≥ 1 is sample start + i − 1.
            value = Decimal(table[1 + start + i - 1][1 + point]) if i else None
            scaled = value * 50 * ampl if i else None
            near_edge = i and abs(scaled - scaled.to_integral_value()) / (50 * ampl) <= EDGE
            if pa[0] == pb[0] and abs(pa[1] - pb[1]) == 1 and near_edge:
                off += 1
            else:
                problem = f"point {i}: {pa} against {pb}, sample {value}"
        edge_pixels += off
        check(" ".join(args) + (f" ({off} pixel(s) one row off at a pixel edge)" if off else ""), problem)

    refusal = ["waveforms", "--f1", "3450", "--line", "ideal", "--timing", "in"]
    (s1, out1), (s2, out2) = run(desktop + refusal), run(web + refusal)
    check(" ".join(refusal), None if s1 == s2 != 0 and out1 == out2 == b"" else f"status {s1}/{s2}")

    print(f"{passed} passed, {failed} failed; largest waveform difference {worst:.3g}; "
          f"{edge_pixels} trace pixel(s) one row off at a pixel edge in {len(PLOT_CASES)} pictures")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
