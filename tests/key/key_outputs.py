#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What lorven-key writes, read back as its readers read it.

    python3 tests/key/key_outputs.py PATH/TO/lorven-key

The CSV bodies hold the samples and levels; refusals write nothing and say
why; every SVG and HTML parses as XML whatever the arguments; captions give
the f1 the run used; the report's numbers have the decimal comma; a spectrum
read against its own ticks gives the known amplitudes and levels; output
that cannot be written whole is an error.
"""
import csv
import io
import math
import os
import re
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

from refusal import assert_refused

KEY = None
SVG = "{http://www.w3.org/2000/svg}"
XHTML = "{http://www.w3.org/1999/xhtml}"
SCALE_LINE = "1 дел = 0,2 В по вертикали, 125 мкс по горизонтали"


def run(*args, stdout=subprocess.PIPE, close_stdout=False):
    return subprocess.run([KEY, *args], stdout=stdout, stderr=subprocess.PIPE,
                          preexec_fn=(lambda: os.close(1)) if close_stdout else None)


def parsed(*args):
    """The command's output as an XML tree; fails the test when it does not parse."""
    result = run(*args)
    if result.returncode != 0:
        raise AssertionError(f"{args}: status {result.returncode}: {result.stderr.decode()}")
    return ET.fromstring(result.stdout)


def texts(tree, tag):
    return ["".join(e.itertext()) for e in tree.iter(tag)]


class Ticks:
    """An axis as a reader uses it: label values at their positions."""

    def __init__(self, marks):
        self.marks = sorted(marks)

    def value_at(self, position):
        (p0, v0), (p1, v1) = self.marks[0], self.marks[-1]
        return v0 + (position - p0) * (v1 - v0) / (p1 - p0)

    def position_of(self, value):
        (p0, v0), (p1, v1) = self.marks[0], self.marks[-1]
        return p0 + (value - v0) * (p1 - p0) / (v1 - v0)

    def step(self):
        values = sorted(v for _, v in self.marks)
        return values[1] - values[0]


def number(label):
    return float(label.replace(",", "."))


def read_spectrum(tree):
    """The chart's two axes, its bars as (left, width, top, fill) and the
    constant term's colour from the legend above the chart."""
    vertical, horizontal = [], []
    for t in tree.iter(SVG + "text"):
        label = "".join(t.itertext())
        if not re.fullmatch(r"-?\d+(,\d+)?", label):
            continue
        if t.get("text-anchor") == "end":
            vertical.append((float(t.get("y")) - 4, number(label)))
        elif t.get("text-anchor") == "middle":
            horizontal.append((float(t.get("x")), number(label)))
    rects = [(float(r.get("x")), float(r.get("width")), float(r.get("y")), r.get("fill"))
             for r in tree.iter(SVG + "rect")]
    legend = [r for r in rects if r[2] < 40]
    bars = [r for r in rects if r[2] >= 40]
    return Ticks(vertical), Ticks(horizontal), bars, legend[0][3]


def is_round_step(step):
    mantissa = step / 10 ** math.floor(math.log10(step) + 1e-9)
    return any(abs(mantissa - m) < 1e-9 for m in (1, 2, 5))


class WellFormed(unittest.TestCase):
    # f1 as an instructor may type or paste it, and the caption it must give.
    F1_CASES = [
        ("\x011000", "f1 = 1000 Гц,"),          # a control character the run trims
        ("1000\x1f", "f1 = 1000 Гц,"),
        ("\t 999.5 \n", "f1 = 999,5 Гц,"),
        ("1e3", "f1 = 1000 Гц,"),
        ("3449", "f1 = 3400 Гц (введено 3449),"),
        ("2.25e3", "f1 = 2300 Гц (введено 2250),"),
        ("2249.5", "f1 = 2200 Гц (введено 2249,5),"),
        ("+2199.5", "f1 = 2199,5 Гц,"),         # rounded only from 2200 Hz
    ]

    def test_plot_pictures_parse_and_give_the_f1_used(self):
        for f1, caption in self.F1_CASES:
            for extra in ([], ["--ampl", "4", "--time", "3"], ["--spectrum"], ["--spectrum", "--db"]):
                with self.subTest(f1=f1, extra=extra):
                    tree = parsed("plot", "--point", "13", "--f1", f1, "--line", "nonlinear",
                                  "--timing", "out", *extra)
                    self.assertIn(caption, "\n".join(texts(tree, SVG + "text")))

    def test_report_parses_and_heads_each_set_with_f1_and_scale(self):
        for f1, caption in self.F1_CASES[:1] + self.F1_CASES[4:6]:
            with self.subTest(f1=f1):
                tree = parsed("report", "--f1", f1)
                headings = texts(tree, XHTML + "h2")
                self.assertEqual(len(headings), 6)
                for heading in headings:
                    self.assertIn("Осциллограммы: " + caption, heading)
                self.assertEqual([p for p in texts(tree, XHTML + "p") if p.startswith("1 дел")],
                                 [SCALE_LINE] * 6)
                self.assertEqual(len(list(tree.iter(SVG + "svg"))), 90)

    def test_report_numbers_have_the_decimal_comma(self):
        cells = texts(parsed("report", "--f1", "1000"), XHTML + "td")
        self.assertIn("-18,25", cells)
        self.assertIn("0,15", cells)
        self.assertEqual([c for c in cells if re.search(r"\d\.\d", c)], [])

    def test_refusals_write_nothing(self):
        # Status 2, nothing on standard output, and the message whole; what the
        # user typed comes back with its control characters escaped.
        cases = [
            (["plot", "--point", "5", "--f1", "", "--line", "ideal", "--timing", "in"],
             "пустое значение --f1"),
            (["report", "--f1", ""], "пустое значение --f1"),
            (["report", "--f1", "abc"], "Некорректное значение частоты сигнала канала №1 : abc"),
            (["waveforms", "--f1", "\x1b[31m", "--line", "ideal", "--timing", "in"],
             "Некорректное значение частоты сигнала канала №1 : \\x1b[31m"),
            (["waveforms", "--f1", "3450", "--line", "ideal", "--timing", "in"],
             "Частота сигнала выходит за пределы диапазона КТЧ "),
            (["waveforms", "--f1", "1000", "--line", "bent", "--timing", "in"],
             "--line: ideal, linear, nonlinear или none"),
            (["waveforms", "--f1", "1000", "--line", "ideal", "--timing", "sideways"], "--timing: in или out"),
            (["waveforms", "--f1", "1000"], "waveforms: не задан --line"),
            (["waveforms", "--f1", "1000", "--line", "ideal", "--timing", "in", "--timing", "out"],
             "waveforms: неизвестный или повторный аргумент --timing"),
            (["levels", "--xml"], "levels: неизвестный аргумент --xml"),
            (["plot", "--point", "16", "--f1", "1000", "--line", "ideal", "--timing", "in"],
             "plot: --point 1..15, --ampl 1..4, --time 1..5"),
            (["plot", "--point", "5", "--f1", "1000", "--line", "ideal\x01", "--timing", "in"],
             "--line: ideal, linear, nonlinear или none"),
            (["plot", "--point", "5", "--f1", "1000", "--line", "ideal", "--timing", "in", "--db"],
             "plot: --db только вместе с --spectrum"),
            (["frobnicate\x07"], "неизвестная команда frobnicate\\x07; см. --help"),
            ([], "не задана команда; см. --help"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                assert_refused(self, run(*args), message)


def read_csv(*args):
    result = run(*args)
    if result.returncode != 0:
        raise AssertionError(f"{args}: status {result.returncode}: {result.stderr.decode()}")
    return list(csv.reader(io.StringIO(result.stdout.decode())))


class Tables(unittest.TestCase):
    """The key's CSV bodies, read as a spreadsheet reads them."""

    def waveforms(self, f1, line, timing):
        rows = read_csv("waveforms", "--f1", f1, "--line", line, "--timing", timing)
        self.assertEqual(rows[0], ["n", "t [мкс]"] + [f"tp{i}" for i in range(1, 16)] + ["chan1OutStart"])
        body = rows[1:]
        self.assertEqual([int(r[0]) for r in body], list(range(1601)))
        # 6,25 µs a sample, written exactly.
        self.assertEqual([r[1] for r in body[:4]] + [body[1600][1]], ["0", "6.25", "12.5", "18.75", "10000"])
        self.assertTrue(all(r[17] == "" for r in body[1:]))
        return int(body[0][17]), {tp: [float(r[tp + 1]) for r in body] for tp in range(1, 16)}

    def test_waveforms_hold_the_samples(self):
        comment, tp = self.waveforms("1000", "ideal", "in")
        self.assertEqual(comment, 160)
        # f1 = 1000 Hz and channel 2's 500 Hz sines at 160 000 samples a
        # second: a quarter period is 40 and 80 samples.
        root_half = math.sqrt(0.5)
        for point, n, value in [(1, 40, 1.0), (1, 120, -1.0), (2, 40, root_half), (2, 80, 1.0),
                                (6, 40, 1 + root_half), (6, 80, 2.0), (15, 1600, 0.0)]:
            with self.subTest(point=point, n=n):
                self.assertAlmostEqual(tp[point][n], value, delta=1e-15)

    def test_receiver_timing_is_the_one_asked_for(self):
        # On an ideal line the in-phase gate of channel 2 passes its sampled
        # signal unchanged; out of phase it opens on other samples.
        _, inphase = self.waveforms("1000", "ideal", "in")
        self.assertEqual(inphase[11], inphase[6])
        _, outofphase = self.waveforms("1000", "ideal", "out")
        self.assertEqual(outofphase[6], inphase[6])
        self.assertNotEqual(outofphase[11], outofphase[6])
        comment, _ = self.waveforms("3449", "linear", "out")
        self.assertEqual(comment, 47)

    def test_levels_columns_hold_numbers_or_nothing(self):
        rows = read_csv("levels", "--csv")
        self.assertEqual(rows, [
            ["линия", "приём", "сигнал к.2 [дБ]", "помеха от к.1 [дБ]", "помеха от к.3 [дБ]",
             "все три канала [дБ]", "защищённость от к.1 [дБ]", "защищённость от к.3 [дБ]", "примечание"],
            ["идеальная", "синфазный", "-18.25", "", "", "-18.25", "", "",
             "помеха от к.1: Сигнала нет; помеха от к.3: Сигнала нет; "
             "защищённость от к.1: ∞; защищённость от к.3: ∞"],
            ["идеальная", "несинфазный", "", "", "-23.49", "-23.49", "", "",
             "сигнал к.2: Сигнала нет; помеха от к.1: Сигнала нет; "
             "защищённость от к.1: —; защищённость от к.3: —"],
            ["линейные искажения", "синфазный", "-20.41", "-37.41", "-42.69", "-19.13", "17", "22.28", ""],
            ["линейные искажения", "несинфазный", "-37.35", "-37.5", "-24.43", "-21.87", "0.15", "-12.92", ""],
            ["нелинейные искажения", "синфазный", "-20.12", "", "", "-20.12", "", "",
             "помеха от к.1: Сигнала нет; помеха от к.3: Сигнала нет; "
             "защищённость от к.1: ∞; защищённость от к.3: ∞"],
            ["нелинейные искажения", "несинфазный", "", "", "-24.31", "-24.31", "", "",
             "сигнал к.2: Сигнала нет; помеха от к.1: Сигнала нет; "
             "защищённость от к.1: —; защищённость от к.3: —"],
        ])

    def test_levels_table_gives_the_unit_once(self):
        result = run("levels")
        self.assertEqual(result.returncode, 0)
        lines = result.stdout.decode().splitlines()
        self.assertEqual(lines[0].count("[дБ]"), 6)
        self.assertNotIn("dB", result.stdout.decode())
        self.assertEqual(lines[3].split(), ["линейные", "искажения", "синфазный", "-20,41", "-37,41", "-42,69",
                                            "-19,13", "17", "22,28"])


class Spectrum(unittest.TestCase):
    # (test point, --db, frequency in kHz, reading, tolerance): channel 2's source
    # is a sine of 1 V at 500 Hz, whose level is 10·lg(1/2) dB as the level meter
    # reckons it; channel 3's pulses stand at 1 for 166 samples in 400, so
    # the constant term is the window's mean, 663.5/1599.
    READINGS = [
        ("2", False, 0.5, 1.0, 0.005),
        ("2", True, 0.5, 10 * math.log10(0.5), 0.05),
        ("3", False, 0.0, 663.5 / 1599, 0.005),
        ("3", True, 0.0, 20 * math.log10(663.5 / 1599), 0.05),
    ]

    def chart(self, point, db, line="ideal", timing="in"):
        return read_spectrum(parsed("plot", "--point", point, "--f1", "1000", "--line", line,
                                    "--timing", timing, "--spectrum", *(["--db"] if db else [])))

    def test_bars_read_against_the_ticks_give_the_known_values(self):
        for point, db, khz, expected, tolerance in self.READINGS:
            with self.subTest(point=point, db=db, khz=khz):
                vertical, horizontal, bars, constant = self.chart(point, db)
                at = horizontal.position_of(khz)
                left, width, top, fill = min(bars, key=lambda b: abs(b[0] + b[1] / 2 - at))
                self.assertLess(abs(left + width / 2 - at), 1.5)
                self.assertAlmostEqual(vertical.value_at(top), expected, delta=tolerance)
                # The constant term, and only it, has the legend's colour.
                self.assertEqual(fill == constant, khz == 0)
                self.assertLessEqual(sum(b[3] == constant for b in bars), 1)

    def test_bars_the_meter_cannot_tell_are_left_out_and_said_so(self):
        # Point 14, where the meter measures: on the ideal line in phase it finds
        # no crosstalk, and the chart shows channel 2's 500 Hz and constant term
        # alone; out of phase channel 3's pulses stand every 400 Hz. What is left
        # out lies under a dashed line that a line of text names.
        for timing, khz in (("in", [0, 0.5]), ("out", [0, 0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2])):
            with self.subTest(timing=timing):
                tree = parsed("plot", "--point", "14", "--f1", "1000", "--line", "ideal", "--timing", timing,
                              "--spectrum", "--db")
                vertical, horizontal, bars, _ = read_spectrum(tree)
                at = [horizontal.value_at(left + width / 2) for left, width, _, _ in bars]
                self.assertEqual([round(f, 1) for f in at], khz)
                note = [t for t in texts(tree, SVG + "text") if t.startswith("Не показаны")]
                self.assertEqual(len(note), 1)
                floor = number(re.search(r"до (-\d+,\d) дБ", note[0]).group(1))
                dashed = [float(l.get("y1")) for l in tree.iter(SVG + "line") if l.get("stroke-dasharray")]
                self.assertEqual(len(dashed), 1)
                self.assertAlmostEqual(vertical.value_at(dashed[0]), floor, delta=0.1)
                self.assertLess(vertical.value_at(dashed[0]), min(vertical.value_at(top) for *_, top, _ in bars))

    def test_ticks_are_round_and_hold_every_bar(self):
        # The gates carry pulses to the grid's end; the filters pass nothing above
        # 3.4 kHz. 12 and 13 stand on either side of that boundary.
        cases = [("9", "linear", "in", 80), ("11", "nonlinear", "out", 80), ("12", "linear", "in", 80),
                 ("13", "linear", "in", 3), ("14", "linear", "out", 3)]
        for point, line, timing, last_khz in cases:
            for db in (False, True):
                with self.subTest(point=point, line=line, timing=timing, db=db):
                    vertical, horizontal, bars, _ = self.chart(point, db, line, timing)
                    for axis, most in ((vertical, 11), (horizontal, 9)):
                        values = sorted(v for _, v in axis.marks)
                        self.assertTrue(is_round_step(axis.step()), values)
                        self.assertLessEqual(len(values), most)
                        for i, v in enumerate(values):
                            self.assertAlmostEqual(v, values[0] + i * axis.step(), places=9)
                        self.assertTrue(values[0] == 0 or db and axis is vertical, values)
                    self.assertEqual(horizontal.marks[-1][1], last_khz)
                    highest = min(top for _, _, top, _ in bars)
                    self.assertGreaterEqual(highest, min(p for p, _ in vertical.marks) - 1e-6)


class WriteErrors(unittest.TestCase):
    COMMANDS = [
        ["--help"],
        ["levels"],
        ["levels", "--csv"],
        ["waveforms", "--f1", "1000", "--line", "linear", "--timing", "out"],
        ["plot", "--point", "9", "--f1", "1000", "--line", "ideal", "--timing", "in"],
        ["plot", "--point", "9", "--f1", "1000", "--line", "ideal", "--timing", "in", "--spectrum", "--db"],
        ["report", "--f1", "1000"],
    ]

    def test_a_reader_that_stops_early_is_an_error(self):
        # As in "lorven-key ... | head -c 100": the pipe closes before the end
        # of an output larger than the pipe holds.
        for args in (self.COMMANDS[3], self.COMMANDS[6]):
            with self.subTest(args=args):
                reader, writer = os.pipe()
                with os.fdopen(reader, "rb") as head:
                    key = subprocess.Popen([KEY, *args], stdout=writer, stderr=subprocess.PIPE)
                    os.close(writer)
                    head.read(100)
                _, stderr = key.communicate()
                self.assertEqual(key.returncode, 1)
                self.assertIn("lorven-key: не удалось записать результат", stderr.decode())

    def test_output_that_cannot_be_written_is_an_error(self):
        for args in self.COMMANDS:
            for where in ("/dev/full", "closed"):
                with self.subTest(args=args, stdout=where):
                    if where == "closed":
                        result = run(*args, stdout=None, close_stdout=True)
                    else:
                        with open(where, "wb") as full:
                            result = run(*args, stdout=full)
                    self.assertEqual(result.returncode, 1)
                    self.assertIn("lorven-key: не удалось записать результат", result.stderr.decode())
                    if where == "/dev/full":
                        self.assertIn(": диск переполнен\n", result.stderr.decode())


if __name__ == "__main__":
    KEY = sys.argv.pop(1)
    unittest.main(verbosity=1)
