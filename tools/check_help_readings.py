#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""check_help_readings : the help text quotes no reading that the lab asks
the student to measure.

    python3 tools/check_help_readings.py LORVEN-KEY [SOURCE]

SOURCE is the help text's source, assets/help_source.txt unless given. The
readings are every level and protection that `lorven-key levels --csv` lists
(channel 2's output for each line and timing), and the differences of any two
of them, such as the linear line's drop against the ideal one. A figure in
the text counts as a level when it stands before "дБ" or "dB", carries a sign
(−, - or +), or stands in a formula line (one starting with "= "); it is
compared by its magnitude, so 17 дБ, 17,00 дБ and −17,00 are all the key's 17.

Fails, naming the line and the reading, on every level of the text that equals
a reading or the difference of two.
"""
import csv
import itertools
import re
import subprocess
import sys
from decimal import Decimal
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_help import SOURCE  # noqa: E402

# The key's columns of levels and protections, by the start of their headings.
COLUMNS = ("сигнал к.2", "помеха от к.1", "помеха от к.3", "все три канала",
           "защищённость от к.1", "защищённость от к.3")

NUMBER = r"\d+(?:,\d+)?"
UNIT = r"[ \u00a0]?(?:дБ|dB)(?!\w)"
# A level wherever it stands: before a unit of level, or with a sign.
LEVEL_RE = re.compile(r"(?<![\w,])(?:(?P<signed>[−+-]" + NUMBER + r")(?:" + UNIT + r")?"
                      r"|(?P<unit>" + NUMBER + r")" + UNIT + r")")
# In a formula line every number is a level.
FORMULA_NUMBER_RE = re.compile(r"(?<![\w,])[−+-]?" + NUMBER + r"(?![\w,])")


def magnitude(level):
    """The figure of a quoted level without its sign and unit."""
    return Decimal(re.search(NUMBER, level).group(0).replace(",", "."))


def readings(key):
    """{magnitude: what it is} for the key's readings and their differences."""
    out = subprocess.run([key, "levels", "--csv"], check=True, capture_output=True, text=True).stdout
    rows = list(csv.reader(out.splitlines()))
    heading, cells = rows[0], []
    for start in COLUMNS:
        index = next((i for i, h in enumerate(heading) if h.startswith(start)), None)
        if index is None:
            raise SystemExit("%s levels --csv: no column %r" % (key, start))
        for row in rows[1:]:
            if row[index]:
                cells.append((Decimal(row[index]), "%s, %s, %s" % (row[0], row[1], start)))
    if not cells:
        raise SystemExit("%s levels --csv: no reading" % key)
    found = {}
    for value, name in cells:
        found.setdefault(abs(value), "the reading «%s»" % name)
    for (a, name_a), (b, name_b) in itertools.combinations(cells, 2):
        if a != b:
            found.setdefault(abs(a - b), "the difference of «%s» and «%s»" % (name_a, name_b))
    return found


def quoted_levels(line):
    """The figures of one source line that read as levels."""
    if line.startswith("= "):
        return [m.group(0) for m in FORMULA_NUMBER_RE.finditer(line)]
    return [m.group(0) for m in LEVEL_RE.finditer(line)]


def main(argv):
    if len(argv) not in (1, 2):
        print(__doc__, file=sys.stderr)
        return 2
    source = Path(argv[1]) if len(argv) == 2 else SOURCE
    known = readings(argv[0])
    problems, quoted = [], 0
    for lineno, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        for level in quoted_levels(line):
            quoted += 1
            what = known.get(magnitude(level))
            if what is not None:
                problems.append("%s:%d: %s is %s" % (source.name, lineno, level, what))
    for p in problems:
        print(p, file=sys.stderr)
    if not problems:
        print("%s: %d levels quoted, none of them a reading of the lab" % (source.name, quoted))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
