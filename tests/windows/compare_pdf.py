#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The key's PDF documents from lorven-key.exe (the full Windows build, with
Qt's GUI module), run under Wine, against the Linux key's: for each run the
same status and standard output, the same files, and in every PDF the same
number of pages and the same text as pdftotext reads it. The group files are
the real forms in tests/key/groupfiles, spreadsheets included.

Usage: compare_pdf.py LINUX_KEY WINDOWS_KEY.exe [WINE]
Prints one line per case and a closing "N passed, N failed"; exits 1 when any
case differs.
"""
import os
import shutil
import subprocess
import sys
import tempfile

GROUPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "key", "groupfiles")

# (name, arguments): every run writes into the folder "out", or the file
# "out/report.pdf"; group files are given by their bare names.
CASES = [
    ("variants, Excel's Windows-1251 CSV", ["variants", "excel-1251.csv", "-o", "out"]),
    ("variants, Excel's UTF-16 text", ["variants", "excel-unicode.txt", "-o", "out"]),
    ("variants, .xlsx, points 2,5,14 on every line and timing",
     ["variants", "plain.xlsx", "-o", "out", "--points", "2,5,14", "--line", "all", "--timing", "both"]),
    ("variants, .ods register", ["variants", "register.ods", "-o", "out"]),
    ("variants --count", ["variants", "--count", "3", "--seed", "7", "-o", "out"]),
    ("report --pdf", ["report", "--f1", "1000", "--pdf", os.path.join("out", "report.pdf")]),
]


def run(command, cwd):
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    return result.returncode, result.stdout.decode(errors="replace"), result.stderr.decode(errors="replace")


def pdf_text(path):
    """Pages and text of a PDF, as poppler's tools read them."""
    info = subprocess.run(["pdfinfo", path], stdout=subprocess.PIPE, check=True).stdout.decode()
    pages = next(int(line.split()[1]) for line in info.splitlines() if line.startswith("Pages:"))
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], stdout=subprocess.PIPE,
                          check=True).stdout.decode()
    return pages, text


def first_difference(left, right):
    for n, (a, b) in enumerate(zip(left.splitlines(), right.splitlines()), 1):
        if a != b:
            return f"line {n}: {a!r} against {b!r}"
    return f"{len(left.splitlines())} lines against {len(right.splitlines())}"


def compare(linux_key, windows_key, args):
    """None when both keys give the same, else what differs."""
    with tempfile.TemporaryDirectory(prefix="lorven-pdf-") as work:
        results, folders = [], []
        for key in (linux_key, windows_key):
            folder = os.path.join(work, str(len(folders)))
            os.makedirs(os.path.join(folder, "out"))
            for name in os.listdir(GROUPS):
                shutil.copy(os.path.join(GROUPS, name), folder)
            results.append(run(key + args, folder))
            folders.append(os.path.join(folder, "out"))
        (s1, out1, err1), (s2, out2, err2) = results
        if s1 != 0 or s2 != 0:
            return f"status {s1}/{s2}: {err1.strip()!r} / {err2.strip()!r}"
        # Wine writes the console's line ends as Windows does.
        if out1 != out2.replace("\r\n", "\n"):
            return "standard output: " + first_difference(out1, out2.replace("\r\n", "\n"))
        names = sorted(os.listdir(folders[0]))
        if names != sorted(os.listdir(folders[1])) or not names:
            return f"files {names} against {sorted(os.listdir(folders[1]))}"
        for name in names:
            (p1, t1), (p2, t2) = (pdf_text(os.path.join(f, name)) for f in folders)
            if p1 != p2:
                return f"{name}: {p1} pages against {p2}"
            if t1 != t2:
                return f"{name}: " + first_difference(t1, t2)
            if not t1.strip():
                return f"{name}: no text"
    return None


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    linux_key = [os.path.abspath(sys.argv[1])]
    windows_key = ([sys.argv[3]] if len(sys.argv) == 4 else []) + [os.path.abspath(sys.argv[2])]
    passed = failed = 0
    for name, args in CASES:
        problem = compare(linux_key, windows_key, args)
        if problem:
            failed += 1
            print(f"FAIL {name}: {problem}")
        else:
            passed += 1
            print(f"ok   {name}")
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
