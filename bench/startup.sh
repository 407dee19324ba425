#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and peak memory of LORVEN against a bare maximized Qt 6
# window, side by side in one run, under Xvfb (1280 × 1024) with a window
# manager (openbox), so that the windows are really maximized:
#   - each start is timed from launch until the maximized window is mapped
#     (bench/launchtime.c polls the X server every 2 ms);
#   - peak memory is the program's VmHWM one second after its window appeared;
#   - the programs alternate, RUNS starts each, the first of each is discarded;
#   - a third program, the bare window showing one line of text, tells what
#     any program that shows text pays for starting the font database;
#   - every process the script starts is ended by its process id.
#   bench/startup.sh [BUILD_DIR] [RUNS]          (defaults build, 11)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
RUNS=${2:-11}
sh "$ROOT/tools/install-deps.sh" bench
cmake --build "$BUILD" --target lorven-bare-window LORVEN >/dev/null
WORK=$(mktemp -d)
cc -O2 "$ROOT/bench/launchtime.c" -lX11 -o "$WORK/launchtime"
cp "$BUILD/bin/LORVEN.dac" "$WORK/"   # the program starts in its help file's folder

pids=""
cleanup() {
    # The program being measured, should the script be stopped in a start.
    [ -s "$WORK/measured.pid" ] && kill "$(cat "$WORK/measured.pid")" 2>/dev/null || true
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

# A display number of our own: the first free one from 90.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids="$pids $!"
sleep 1
openbox >/dev/null 2>&1 &
pids="$pids $!"
sleep 1

# One start: prints "MILLISECONDS PEAK_KIB".
start() {
    title=$1
    shift
    set -- $("$WORK/launchtime" "$title" "$@")
    pid=$1
    ms=$2
    echo "$pid" > "$WORK/measured.pid"
    sleep 1
    peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    : > "$WORK/measured.pid"
    echo "$ms $peak"
}

cd "$WORK"
: > lorven.txt
: > bare.txt
: > text.txt
i=0
while [ $i -lt "$RUNS" ]; do
    lorven=$(start "Лабораторная работа № 2" "$BUILD/bin/LORVEN")
    bare=$(start "Голое окно Qt" "$BUILD/bench/lorven-bare-window")
    text=$(start "Окно Qt с надписью" "$BUILD/bench/lorven-bare-window" --text)
    if [ $i -gt 0 ]; then   # the first start of each warms the caches
        echo "$lorven" >> lorven.txt
        echo "$bare" >> bare.txt
        echo "$text" >> text.txt
    fi
    echo "start $i: LORVEN $lorven, bare Qt $bare, with text $text (ms, KiB)"
    i=$((i + 1))
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
lt=$(cut -d' ' -f1 lorven.txt | median)
bt=$(cut -d' ' -f1 bare.txt | median)
tt=$(cut -d' ' -f1 text.txt | median)
lm=$(cut -d' ' -f2 lorven.txt | sort -n | tail -n 1)
bm=$(cut -d' ' -f2 bare.txt | sort -n | tail -n 1)
tm=$(cut -d' ' -f2 text.txt | sort -n | tail -n 1)
echo
echo "launch to the mapped, maximized window, median of $((RUNS - 1)) starts:"
echo "  LORVEN $lt ms, bare Qt window $bt ms, ratio $(awk "BEGIN { printf \"%.2f\", $lt / $bt }") (target 1.3)"
echo "  bare Qt window with one line of text $tt ms: LORVEN's ratio to it $(awk "BEGIN { printf \"%.2f\", $lt / $tt }")"
echo "peak resident memory, the highest of $((RUNS - 1)) starts:"
echo "  LORVEN $(awk "BEGIN { printf \"%.1f\", $lm / 1024 }") MiB, bare Qt window $(awk "BEGIN { printf \"%.1f\", $bm / 1024 }") MiB, ratio $(awk "BEGIN { printf \"%.2f\", $lm / $bm }") (target 1.3)"
echo "  bare Qt window with one line of text $(awk "BEGIN { printf \"%.1f\", $tm / 1024 }") MiB"
