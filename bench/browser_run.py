#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The oscilloscope run in the browser version beside the desktop's: for each
line, f1 = 1000 Гц in phase, the median of ten runs as the page times them
(the run in its worker, performance.now() around the engine's call) in
headless Chromium, next to the desktop engine's processor time per run from
lorven-bench's JSON output. The browser's run has a limit of 150 ms.

Usage: browser_run.py SITE [LORVEN_BENCH_JSON]
Prints "not measured" and exits 0 where the site or Chromium is missing.
"""
import json
import pathlib
import shutil
import statistics
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
LINES = (("ideal", 0), ("linear", 1), ("nonlinear", 2))
LIMIT_MS = 150


def desktop_times(path):
    """Processor milliseconds per run of oscilloscope/LINE/fast, by line."""
    times = {}
    try:
        runs = json.loads(pathlib.Path(path).read_text(encoding="utf-8"))["benchmarks"]
    except (OSError, ValueError, KeyError):
        return times
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    for run in runs:
        parts = run.get("run_name", run.get("name", "")).split("/")
        if run.get("run_type", "iteration") == "iteration" and parts[:1] == ["oscilloscope"] and parts[2:3] == ["fast"]:
            times.setdefault(parts[1], []).append(run["cpu_time"] * scale.get(run.get("time_unit", "ns"), 1e-6))
    return {line: statistics.median(values) for line, values in times.items()}


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    site = pathlib.Path(sys.argv[1])
    desktop = desktop_times(sys.argv[2]) if len(sys.argv) == 3 else {}
    if not (site / "index.html").is_file() or not shutil.which("chromium") or not shutil.which("chromedriver"):
        print("browser: not measured (make web builds the site; make deps installs Chromium with the web part)")
        return 0
    sys.path.insert(0, str(HERE.parent / "tests" / "web"))
    import page   # the page test's server and browser

    server, address = page.serve(str(site))
    driver = None
    failed = False
    try:
        with tempfile.TemporaryDirectory() as profile:
            driver = page.browser(profile)
            page.start(driver, address)
            print(f"\n{'browser run':13} {'line':10} {'desktop':>13} {'browser':>13}   (limit {LIMIT_MS} ms)\n"
                  "  desktop: processor time per run (above); browser: the page's own timing of the run in\n"
                  "  its worker, median of 10")
            for name, line in LINES:
                times = driver.execute_async_script("""
                    const [line, done] = arguments;
                    (async () => {
                        const times = [];
                        for (let i = 0; i < 11; ++i) {
                            const reply = await ask({ op: "run", f1: "1000", line, sync: 0 });
                            times.push(reply.milliseconds);
                        }
                        done(times.slice(1));   // the first run plans FFTW's transforms
                    })();""", line)
                median = statistics.median(times)
                failed |= median > LIMIT_MS
                shown = f"{desktop[name]:10.3f} ms" if name in desktop else f"{'-':>13}"
                print(f"{'oscilloscope':13} {name:10} {shown} {median:10.1f} ms   "
                      f"{'met' if median <= LIMIT_MS else 'NOT MET'}")
            driver.quit()
            driver = None
    finally:
        if driver:
            driver.quit()
        server.terminate()
        server.wait()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
