#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""make_help : builds the help file assets/LORVEN.dac (RTF, code page 1251)
from the readable source assets/help_source.txt, and checks the result.

    python3 tools/make_help.py           write assets/LORVEN.dac, then check it
    python3 tools/make_help.py --check   check the committed file against the source
    python3 tools/make_help.py --text    print the text read back from the file

Source markup, one paragraph per line (blank lines separate paragraphs,
a line without a marker continues the paragraph above):
    @title / @subtitle / @center  centred title lines
    # / ##                        headings of two levels
    - item                        bulleted item
    1. item, 2.1. item            numbered item, the label kept as written
    > text                        note
    = text                        centred formula
Inline: **bold**, __subscript__, ^superscript^.

The text explains and never quotes a reading the lab asks the student to
measure: tools/check_help_readings.py holds every level it quotes against the
answer key.

The file uses only 7-bit ASCII: Cyrillic as \\'hh escapes of code page 1251,
the few characters outside it as \\uN with a one-character fallback, so that
a reader without Unicode support still shows something sensible.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE = ROOT / "assets" / "help_source.txt"
TARGET = ROOT / "assets" / "LORVEN.dac"

HEADER = (
    r"{\rtf1\ansi\ansicpg1251\deff0\deflang1049\uc1"
    r"{\fonttbl{\f0\froman\fcharset204 Times New Roman;}"
    r"{\f1\fswiss\fcharset204 Arial;}}"
    "\n"
    r"{\colortbl ;\red0\green0\blue128;\red128\green0\blue0;"
    r"\red0\green96\blue0;\red150\green0\blue0;}"
    "\n"
    r"\paperw11906\paperh16838\margl1418\margr850\margt851\margb851\deftab567"
    "\n"
)

# Paragraph formats: RTF prefix, and the prefix a plain-text reading gives.
STYLES = {
    "title": r"\pard\plain\qc\sa120\f1\fs40\b\cf1 ",
    "subtitle": r"\pard\plain\qc\sa120\f1\fs28\b\cf2 ",
    "center": r"\pard\plain\qc\sa360\f0\fs24\i ",
    "h1": r"\pard\plain\keepn\sb120\sa120\f1\fs30\b\cf1 ",
    "h2": r"\pard\plain\keepn\sb60\sa80\f1\fs26\b\cf2 ",
    "body": r"\pard\plain\qj\fi425\sa100\f0\fs22 ",
    "bullet": r"\pard\plain\li567\fi%d\sa40\f0\fs22 ",
    "number": r"\pard\plain\li567\fi%d\sa40\f0\fs22 ",
    "note": r"\pard\plain\qj\li567\ri567\sb60\sa120\f0\fs20\i\cf4 ",
    "formula": r"\pard\plain\qc\sb60\sa120\f0\fs24 ",
}
NOTE_LEAD = "Примечание. "
BULLET = "\u2022 "

# An empty line of small type before a heading: readers that ignore space
# before paragraphs (\sb) still set the heading apart.
SPACERS = {"h1": r"\pard\plain\f0\fs12\par", "h2": r"\pard\plain\f0\fs8\par"}

# List items hang without tab stops, which simple readers do not honour: the
# first line starts left of the indent by the width of the label and its blank,
# taken from the advance widths of Times (thousandths of an em) at 11 points.
ADVANCES = {".": 250, " ": 250, ")": 333, "\u2022": 350}
EM_TWIPS = 11 * 20


def label_twips(label):
    return round(sum(ADVANCES.get(ch, 500) for ch in label) * EM_TWIPS / 1000)

# Characters outside code page 1251: RTF form and what a plain reading shows.
SPECIAL = {
    "\u2212": (r"\u8722-", "\u2212"),   # minus sign
    "\u2248": (r"\u8776~", "\u2248"),   # almost equal
    "\u2265": (r"\u8805>", "\u2265"),   # greater or equal
    "\u2192": (r"\u8594>", "\u2192"),   # arrow
    "\u03a3": (r"\u931S", "\u03a3"),    # capital sigma
    "\u0394": (r"\u916D", "\u0394"),    # capital delta
    "\u03c0": (r"\u960p", "\u03c0"),    # pi
    "\u00b2": (r"\u178 2", "\u00b2"),  # superscript two; the blank ends the number
    "\u00b3": (r"\u179 3", "\u00b3"),
}

# A number keeps its unit, and a test point or clause its number, on one line.
NBSP_RES = (
    re.compile(r"(?<=\d) (?=(?:мкс|мс|кГц|Гц|дБ|dB|В|раза?|циклов|цикла|балл\w*)(?!\w))"),
    re.compile(r"(?<!\w)(КТ|п\.|№) (?=\d)"),
)
NUMBER_RE = re.compile(r"^(\d+(?:\.\d+)*[.)])\s+(.*)$")
INLINE_RE = re.compile(r"\*\*(.+?)\*\*|__(.+?)__|\^(.+?)\^")


def parse(source):
    """Returns the paragraphs of the source as (style, label, text)."""
    paras = []
    for raw in source.splitlines():
        line = raw.rstrip()
        if not line:
            paras.append(None)
            continue
        item = classify(line)
        if item is None:
            if not paras or paras[-1] is None:
                paras.append(("body", "", line.strip()))
            else:
                style, label, text = paras[-1]
                paras[-1] = (style, label, text + " " + line.strip())
        else:
            paras.append(item)
    return [(style, label, bind_units(text)) for style, label, text in
            (p for p in paras if p is not None)]


def classify(line):
    """The paragraph a marked line starts, or None for a continuation line."""
    for marker, style in (("@title ", "title"), ("@subtitle ", "subtitle"),
                          ("@center ", "center"), ("## ", "h2"), ("# ", "h1"),
                          ("- ", "bullet"), ("> ", "note"), ("= ", "formula")):
        if line.startswith(marker):
            return (style, "", line[len(marker):].strip())
    m = NUMBER_RE.match(line)
    if m:
        return ("number", m.group(1), m.group(2))
    return None


def bind_units(text):
    for nbsp_re in NBSP_RES:
        text = nbsp_re.sub(lambda m: (m.group(1) if m.groups() else "") + "\u00a0", text)
    return text


def escape_char(ch):
    if ch in "\\{}":
        return "\\" + ch
    if ch == "\t":
        return r"\tab "
    if ord(ch) < 128:
        return ch
    if ch in SPECIAL:
        return SPECIAL[ch][0]
    try:
        return "\\'%02x" % ch.encode("cp1251")[0]
    except UnicodeEncodeError:
        raise SystemExit("character U+%04X has no RTF form: add it to SPECIAL" % ord(ch))


def escape(text):
    return "".join(escape_char(ch) for ch in text)


def inline_rtf(text):
    out, pos = [], 0
    for m in INLINE_RE.finditer(text):
        out.append(escape(text[pos:m.start()]))
        bold, sub, sup = m.groups()
        if bold is not None:
            out.append(r"{\b " + escape(bold) + "}")
        elif sub is not None:
            out.append(r"{\sub " + escape(sub) + "}")
        else:
            out.append(r"{\super " + escape(sup) + "}")
        pos = m.end()
    out.append(escape(text[pos:]))
    return "".join(out)


def inline_plain(text):
    text = INLINE_RE.sub(lambda m: next(g for g in m.groups() if g is not None), text)
    return "".join(SPECIAL[ch][1] if ch in SPECIAL else ch for ch in text)


def build_rtf(paras):
    body, previous = [], None
    for style, label, text in paras:
        if style in SPACERS and previous not in (None, "h1", "h2"):
            body.append(SPACERS[style] + "\n")
        prefix, lead = STYLES[style], ""
        if style in ("bullet", "number"):
            lead = BULLET if style == "bullet" else label + " "
            prefix = prefix % -label_twips(lead)
            lead = escape(lead)
        elif style == "note":
            lead = r"{\b " + escape(NOTE_LEAD.strip()) + "} "
        body.append(prefix + lead + inline_rtf(text) + r"\par" + "\n")
        previous = style
    return HEADER + "".join(body) + "}\n"


def expected_text(paras):
    """The text a reader should get back from the file, paragraph per line."""
    lines, previous = [], None
    for style, label, text in paras:
        if style in SPACERS and previous not in (None, "h1", "h2"):
            lines.append("")
        previous = style
        lead = {"bullet": BULLET, "number": label + " ", "note": NOTE_LEAD}.get(style, "")
        lines.append(lead + inline_plain(text))
    return "\n".join(lines) + "\n"


def read_back(rtf):
    """A minimal RTF reader: the document's text, one paragraph per line.
    Raises ValueError on unbalanced groups."""
    out, depth, skip_depth, skip_chars = [], 0, None, 0
    word_re = re.compile(r"\\([a-z]+)(-?\d+)? ?|\\'([0-9a-f]{2})|\\([\\{}*~_-])|([{}])|([\r\n])|([^\\{}\r\n]+)")
    pos = 0
    while pos < len(rtf):
        m = word_re.match(rtf, pos)
        if not m:
            raise ValueError("unreadable RTF at offset %d" % pos)
        pos = m.end()
        word, num, hexa, sym, brace, newline, text = m.groups()
        if brace == "{":
            depth += 1
            continue
        if brace == "}":
            depth -= 1
            if depth < 0:
                raise ValueError("unbalanced '}' at offset %d" % pos)
            if skip_depth is not None and depth < skip_depth:
                skip_depth = None
            continue
        if newline or skip_depth is not None:
            continue
        if word in ("fonttbl", "colortbl", "info", "stylesheet") or sym == "*":
            skip_depth = depth
            continue
        piece = ""
        if word == "par":
            piece = "\n"
        elif word == "tab":
            piece = "\t"
        elif word == "bullet":
            piece = "\u2022"
        elif word == "u":
            piece, skip_chars = chr(int(num) % 65536), 1
            out.append(piece)
            continue
        elif hexa:
            piece = bytes([int(hexa, 16)]).decode("cp1251")
        elif sym in ("\\", "{", "}"):
            piece = sym
        elif text:
            piece = text
        if skip_chars and piece:
            piece, skip_chars = piece[1:], skip_chars - 1
        out.append(piece)
    if depth != 0:
        raise ValueError("unbalanced groups: depth %d at the end" % depth)
    return "".join(out)


def check(data, paras):
    """Checks the file bytes against the source; returns a list of problems."""
    problems = []
    if not data.startswith(b"{\\rtf1"):
        problems.append("the file does not start with {\\rtf1")
    bad = [i for i, b in enumerate(data) if b > 126 or (b < 32 and b not in (10, 13))]
    if bad:
        problems.append("non-ASCII or control bytes at offsets %s" % bad[:5])
    rtf = data.decode("ascii", errors="replace")
    if not rtf.rstrip().endswith("}"):
        problems.append("the file does not end with }")
    try:
        text = read_back(rtf)
    except ValueError as err:
        return problems + [str(err)]
    want = expected_text(paras)
    if text != want:
        got_lines, want_lines = text.splitlines(), want.splitlines()
        for i, (g, w) in enumerate(zip(got_lines, want_lines)):
            if g != w:
                problems.append("paragraph %d reads back as %r, expected %r" % (i + 1, g, w))
                break
        else:
            problems.append("%d paragraphs read back, %d expected" % (len(got_lines), len(want_lines)))
    return problems


def main(argv):
    paras = parse(SOURCE.read_text(encoding="utf-8"))
    if "--text" in argv:
        sys.stdout.write(read_back(TARGET.read_text(encoding="ascii")))
        return 0
    if "--check" not in argv:
        TARGET.write_bytes(build_rtf(paras).encode("ascii"))
    data = TARGET.read_bytes()
    problems = check(data, paras)
    if data != build_rtf(paras).encode("ascii"):
        problems.append("%s is not up to date with %s" % (TARGET.name, SOURCE.name))
    for p in problems:
        print("LORVEN.dac:", p, file=sys.stderr)
    if not problems:
        print("LORVEN.dac: %d paragraphs, %d bytes, OK" % (len(paras), len(data)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
