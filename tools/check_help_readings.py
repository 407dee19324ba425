#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""check_help_readings : every level the help text quotes is the one the answer
key prints for the settings noted beside it.

    python3 tools/check_help_readings.py LORVEN-KEY [SOURCE]

SOURCE is the help text's source, tools/help_source.txt unless given. Each
quoted level carries its settings right after its number, as make_help.py
describes: −20,41 дБ{key: linear in signal}. The settings are a line
(ideal, linear, nonlinear, the names lorven-key takes), a timing (in, out) and
a column of `lorven-key levels --csv`; two of them joined by " - " stand for
the difference of their readings.

Fails on a level that differs from the key's, on a level quoted without its
settings (a signed number with hundredths, a number with hundredths before
"дБ", any number before "dB"), and on a note it cannot read.
"""
import csv
import re
import subprocess
import sys
from decimal import Decimal
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_help import ANNOTATION_RE, SOURCE  # noqa: E402

LINES = {"ideal": "идеальная", "linear": "линейные искажения", "nonlinear": "нелинейные искажения"}
TIMINGS = {"in": "синфазный", "out": "несинфазный"}
# The key's columns, by the start of their headings.
COLUMNS = {"signal": "сигнал к.2", "crosstalk1": "помеха от к.1", "crosstalk3": "помеха от к.3",
           "all": "все три канала", "protection1": "защищённость от к.1",
           "protection3": "защищённость от к.3"}
NO_SIGNAL = "Сигнала нет"

# A noted quote: the number (with its unit) or «Сигнала нет» just before the note.
QUOTE_RE = re.compile(r"(?:(?P<number>[−-]?\d+(?:,\d+)?)(?:[ \u00a0]?(?:дБ|dB))?|(?P<none>"
                      + NO_SIGNAL + "))" + ANNOTATION_RE.pattern)
# What reads as a level wherever it stands.
LEVEL_RE = re.compile(r"[−-]\d+,\d\d(?!\d)(?:[ \u00a0]?(?:дБ|dB))?|\d+,\d\d(?!\d)[ \u00a0]?дБ"
                      r"|[−-]?\d+(?:,\d+)?[ \u00a0]?dB(?!\w)")


def key_table(key):
    """{(line, timing, column): cell} from `key levels --csv`."""
    out = subprocess.run([key, "levels", "--csv"], check=True, capture_output=True, text=True).stdout
    rows = list(csv.reader(out.splitlines()))
    heading, table = rows[0], {}
    for name, start in COLUMNS.items():
        index = next((i for i, h in enumerate(heading) if h.startswith(start)), None)
        if index is None:
            raise SystemExit("%s levels --csv: no column %r" % (key, start))
        for row in rows[1:]:
            line = next((k for k, v in LINES.items() if v == row[0]), None)
            timing = next((k for k, v in TIMINGS.items() if v == row[1]), None)
            # A column without a number: the last column says what stands there.
            notes = dict(note.split(": ", 1) for note in row[-1].split("; ") if ": " in note)
            table[(line, timing, name)] = row[index] or notes.get(start, "")
    return table


def number(text):
    try:
        return Decimal(text.replace("−", "-").replace(",", "."))
    except ArithmeticError:
        return None


def expected(settings, table):
    """The key's value for the settings of a note, or None if they do not read."""
    terms = [tuple(term.split()) for term in settings.split(" - ")]
    cells = [table.get(term) if len(term) == 3 else None for term in terms]
    if None in cells or len(cells) > 2:
        return None
    if len(cells) == 1:
        return cells[0]
    values = [number(cell) for cell in cells]
    return str(values[0] - values[1]) if None not in values else "—"


def check_line(where, line, table):
    """The problems of one source line, and the number of levels checked."""
    problems, checked = [], 0
    for m in QUOTE_RE.finditer(line):
        settings = m.group("settings")
        if settings is None:   # {not a reading}
            continue
        settings, quoted = settings.strip(), line[m.start():line.index("{", m.start())]
        want = expected(settings, table)
        if want is None:
            problems.append("%s: cannot read the settings %r" % (where, settings))
            continue
        checked += 1
        got = NO_SIGNAL if m.group("none") else m.group("number")
        # Numbers agree by value (17,00 is the key's 17); words must be the same.
        if got == NO_SIGNAL or number(want) is None:
            agree = got == want
        else:
            agree = number(got) == number(want)
        if not agree:
            problems.append("%s: %s is not what the key prints for %r: %s" % (where, quoted, settings, want))
    rest = QUOTE_RE.sub("", line)
    for m in LEVEL_RE.finditer(rest):
        problems.append("%s: %s is quoted without the settings it was read with" % (where, m.group(0)))
    if "{" in rest or "}" in rest:
        problems.append("%s: a note that is neither {key: ...} nor {not a reading}" % where)
    return problems, checked


def main(argv):
    if len(argv) not in (1, 2):
        print(__doc__, file=sys.stderr)
        return 2
    source = Path(argv[1]) if len(argv) == 2 else SOURCE
    table = key_table(argv[0])
    problems, checked = [], 0
    for lineno, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        line_problems, line_checked = check_line("%s:%d" % (source.name, lineno), line, table)
        problems += line_problems
        checked += line_checked
    for p in problems:
        print(p, file=sys.stderr)
    if not checked:
        print("%s: no quoted level found" % source.name, file=sys.stderr)
        return 1
    if not problems:
        print("%s: %d quoted levels agree with the key" % (source.name, checked))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
