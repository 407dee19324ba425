#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the browser version's static files together: the page, its scripts and
styles (web/site), the engine built for WebAssembly, the block diagram and the
icons from assets/, the help (the page lorven-helpcheck --html wrote), and the
service worker's list of what to keep offline.

Usage: assemble.py SOURCE_ROOT ENGINE_BUILD SITE HELP_HTML
"""
import hashlib
import json
import pathlib
import shutil
import sys


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    root, engine, site, help_html = (pathlib.Path(a) for a in sys.argv[1:])
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    for f in (root / "web" / "site").iterdir():
        if f.is_file():
            shutil.copy2(f, site / f.name)
    for name in ("lorven-engine.js", "lorven-engine.wasm"):
        shutil.copy2(engine / name, site / name)
    (site / "pictures").mkdir()
    for name in ("diagram.svg", "diagram_nolabels.svg", "title.svg"):
        shutil.copy2(root / "assets" / name, site / "pictures" / name)
    (site / "icons").mkdir()
    for f in (root / "assets" / "icons").glob("*.png"):
        shutil.copy2(f, site / "icons" / f.name)
    shutil.copy2(root / "assets" / "icon.svg", site / "icons" / "icon.svg")
    # The help page in Russian, titled as the viewer's window.
    page = help_html.read_text(encoding="utf-8")
    page = page.replace("<html><head>", '<html lang="ru"><head><title>Справочная система</title>', 1)
    (site / "help.html").write_text(page, encoding="utf-8")

    # Everything but the worker itself, kept under a name that changes with the contents.
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    sw = (site / "sw.js").read_text(encoding="utf-8")
    sw = sw.replace("@CONTENT_HASH@", digest.hexdigest()[:16])
    sw = sw.replace("@FILE_LIST@", json.dumps(["./"] + files))
    (site / "sw.js").write_text(sw, encoding="utf-8")


if __name__ == "__main__":
    main()
