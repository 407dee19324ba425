#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of LORVEN to its introduction window, and its peak memory, on a
# virtual X display (Xvfb, 1280 × 1024): five starts from the folder of the
# help file, each timed from launch until the maximized window is mapped, then
# ended; /usr/bin/time reports the peak resident memory of each.
#   bench/startup.sh [BIN_DIR]     (default build/bin)
set -eu
BIN=$(cd "${1:-build/bin}" && pwd)
sh "$(dirname "$0")/../tools/install-deps.sh" bench
cd "$BIN"
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    for i in 1 2 3 4 5; do
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o rss.$$ ./LORVEN 2>/dev/null &
        xdotool search --sync --onlyvisible --name "Лабораторная работа № 2" >/dev/null
        end=$(date +%s%N)
        sleep 1
        pkill -TERM -x LORVEN
        wait
        echo "start $i: $(( (end - start) / 1000000 )) ms to the introduction window, peak memory $(tail -n 1 rss.$$) KiB"
    done
    rm -f rss.$$'
