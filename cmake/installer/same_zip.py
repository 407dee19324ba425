#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Rewrites a zip so that the same files give the same bytes: its entries in
name order, each with one time (SOURCE_DATE_EPOCH, in UTC) and no extra
fields (the archiver adds each file's access and change times there).

Usage: same_zip.py ZIP EPOCH"""
import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    path, epoch = sys.argv[1], int(sys.argv[2])
    # The zip format's times start in 1980.
    when = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info)) for info in sorted(source.infolist(), key=lambda i: i.filename)]
    scratch = path + ".part"
    with zipfile.ZipFile(scratch, "w") as target:
        for info, data in entries:
            entry = zipfile.ZipInfo(info.filename, when)
            entry.create_system = 3
            entry.external_attr = info.external_attr
            entry.compress_type = zipfile.ZIP_STORED if info.is_dir() else zipfile.ZIP_DEFLATED
            target.writestr(entry, data, compresslevel=9)
    os.replace(scratch, path)


if __name__ == "__main__":
    main()
