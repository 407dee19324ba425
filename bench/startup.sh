#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# What a student waits for when LORVEN starts, side by side with two yardsticks
# built in the same tree: the minimal window a program with text shows (a
# maximized Qt 6 window with one line of Russian text and a button) and a bare
# maximized window. Under Xvfb at 1280 × 1024 with openbox, so that the windows
# are really maximized:
#   - each start is timed from launch until the maximized window is mapped and
#     until it is painted (bench/launchtime.c, with the X DAMAGE extension:
#     drawing over 95 % of the window since it was mapped), and the processor
#     time of the program's main thread until it was painted is read;
#   - one second after the paint: peak resident memory (VmHWM), the memory
#     the program alone holds (USS: its private pages) and its proportional
#     share (PSS). The minimal window keeps running beside them all the
#     while, as other Qt programs do on a desktop: otherwise the libraries of
#     Qt and of the fonts would count as the program's own private pages
#     whenever no other Qt program happens to be running on the machine;
#   - LORVEN's splitter is then dragged by xdotool, 20 steps of 10 pixels,
#     and the processor time of a step is read;
#   - the programs alternate, ROUNDS rounds, the first round is dropped, the
#     medians are printed with their ratios against the targets;
#   - a busy machine stretches the yardstick several-fold and hides the
#     ratio. The second after each paint, when every program of the bench
#     is idle, tells whether others are using the processors: the share of
#     the processors' time in it that was not idle (/proc/stat). Beyond
#     BUSY_SHARE the time targets are not judged, and it says so.
# It neither installs nor builds: it takes the built programs
# (make build-tests; tools/install-deps.sh bench for Xvfb, openbox, xdotool
# and the X headers of the timer, which it compiles into a temporary folder).
# Its own display comes from Xvfb -displayfd; every process it starts is ended
# by its process id and waited for.
#   bench/startup.sh [BUILD_DIR] [ROUNDS]          (defaults build, 11)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
ROUNDS=${2:-11}
# The share of the processors' time, in the seconds the bench itself is
# idle, beyond which the machine is taken to be busy: a quiet one shows a
# few per cent, one other program running flat out 1 / (processors).
BUSY_SHARE=${BUSY_SHARE:-0.15}
LORVEN="$BUILD/bin/LORVEN"
YARDSTICK="$BUILD/bench/lorven-bare-window"
for program in "$LORVEN" "$YARDSTICK"; do
    [ -x "$program" ] || { echo "startup.sh: $program is not built (make build-tests)" >&2; exit 2; }
done
for tool in Xvfb openbox xdotool xprop cc; do
    command -v "$tool" >/dev/null || { echo "startup.sh: no $tool (tools/install-deps.sh bench)" >&2; exit 2; }
done

WORK=$(mktemp -d)
xvfb=""
openbox=""
neighbour=""
measured=""
cleanup() {
    for pid in $measured $neighbour $openbox $xvfb; do
        kill "$pid" 2>/dev/null || true
        { wait "$pid"; } 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cc -O2 "$ROOT/bench/launchtime.c" -lXdamage -lX11 -o "$WORK/launchtime" \
    || { echo "startup.sh: the timer does not build (tools/install-deps.sh bench)" >&2; exit 2; }
cp "$BUILD/bin/LORVEN.dac" "$WORK/" 2>/dev/null || true   # the program starts in its help file's folder

# A display of our own: Xvfb takes a free number and writes it when it is ready.
mkfifo "$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
xvfb=$!
read -r number < "$WORK/display" || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
openbox >/dev/null 2>&1 &
openbox=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [ $tries -lt 200 ] || { echo "startup.sh: openbox did not start" >&2; exit 1; }
    sleep 0.05
done

# The neighbour that shares Qt's libraries, and those of the fonts, with the
# measured programs: the window with text, on Qt's offscreen platform, so
# that no window of it can stand over theirs.
QT_QPA_PLATFORM=offscreen "$YARDSTICK" --text >/dev/null 2>&1 &
neighbour=$!

# One start of PROGRAM, whose window has TITLE; writes to $WORK/result
# "MAP_MS PAINT_MS CPU_MS PEAK_KIB USS_KIB PSS_KIB STEP_MS" (STEP_MS a dash
# unless DRAG is 1: the splitter dragged). In this shell, not a subshell, so
# that the trap knows the process to end.
start() {
    title=$1
    drag=$2
    shift 2
    mkfifo "$WORK/times"
    "$WORK/launchtime" "$title" "$@" > "$WORK/times" &
    measured=$!
    read -r map paint cpu window < "$WORK/times" || true
    rm -f "$WORK/times"
    if [ "${paint:--}" = - ]; then
        echo "startup.sh: \"$title\" was not painted within 20 s" >&2
        exit 1
    fi
    before=$(cpu_ticks)
    sleep 1
    echo "$before $(cpu_ticks)" >> "$WORK/ticks"
    peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$measured/status")
    uss=$(awk '/^Private_(Clean|Dirty):/ { s += $2 } END { print s }' "/proc/$measured/smaps_rollup")
    pss=$(awk '/^Pss:/ { print $2 }' "/proc/$measured/smaps_rollup")
    dirty=$(awk '/^Private_Dirty:/ { print $2 }' "/proc/$measured/smaps_rollup")
    step=-
    [ "$drag" = 1 ] && step=$(drag_splitter "$window")
    kill "$measured"
    { wait "$measured"; } 2>/dev/null || true
    measured=""
    echo "$map $paint $cpu $peak $uss $pss $step $dirty" > "$WORK/result"
}

# Processor time of the measured program's main thread, in nanoseconds.
cpu_ns() { cut -d' ' -f1 "/proc/$measured/task/$measured/schedstat"; }

# Drags LORVEN's splitter (3 pixels wide, left of the 288-pixel memo) 10
# steps of 10 pixels left and 10 back, 50 ms apart, so that each step is
# drawn on its own (a step takes less), and prints the milliseconds of
# processor time a step took. The clock stops at the last step: the title's
# sharp redraw once the size has rested (150 ms after the last step) comes
# once per pause, not at every step.
drag_splitter() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" $((WIDTH - 288 - 2)) $((HEIGHT / 2))
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    before=$(cpu_ns)
    for direction in -10 10; do
        i=0
        while [ $i -lt 10 ]; do
            xdotool mousemove_relative -- "$direction" 0
            sleep 0.05
            i=$((i + 1))
        done
    done
    after=$(cpu_ns)
    xdotool mouseup 1
    sleep 0.3
    awk "BEGIN { printf \"%.1f\", ($after - $before) / 20 / 1e6 }"
}

loadavg() { cut -d' ' -f1-3 /proc/loadavg; }
# The processors' time since boot, in ticks: "BUSY ALL" (busy: neither idle
# nor waiting for a disk).
cpu_ticks() { awk '/^cpu / { all = 0; for (i = 2; i <= NF; i++) all += $i; print all - $5 - $6, all; exit }' /proc/stat; }
load_before=$(loadavg)

cd "$WORK"
: > lorven.txt
: > text.txt
: > bare.txt
round=0
while [ $round -lt "$ROUNDS" ]; do
    start "Лабораторная работа № 2" 1 "$LORVEN"
    lorven=$(cat result)
    start "Окно Qt с надписью" 0 "$YARDSTICK" --text
    text=$(cat result)
    start "Голое окно Qt" 0 "$YARDSTICK"
    bare=$(cat result)
    if [ $round -gt 0 ]; then   # the first round warms the caches
        echo "$lorven" >> lorven.txt
        echo "$text" >> text.txt
        echo "$bare" >> bare.txt
    fi
    echo "round $round (map, paint, cpu ms; peak, USS, PSS KiB; splitter step ms): LORVEN $lorven | minimal $text | bare $bare"
    round=$((round + 1))
done

# The median of column N of a file.
median() {
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f\n", m }'
}
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }
# Times stretch on a busy machine; memory does not.
verdict() {
    if [ "$busy" = 1 ] && [ "${3:-ms}" = ms ]; then
        echo "not judged: busy machine"
    else
        awk "BEGIN { v = ($1 <= $2) ? \"met\" : \"NOT MET\"; print v }"
    fi
}
mib() { awk "BEGIN { printf \"%.1f MiB\", $1 / 1024 }"; }

# One row: what, column, unit, target ratio against the minimal window.
row() {
    l=$(median lorven.txt "$2")
    t=$(median text.txt "$2")
    b=$(median bare.txt "$2")
    r=$(ratio "$l" "$t")
    target="| |"
    [ "$4" = - ] || target="| ≤ $4 | $(verdict "$r" "$4" "$3")"
    if [ "$3" = ms ]; then
        echo "| $1 | $l ms | $t ms | $r $target | $b ms |"
    else
        echo "| $1 | $(mib "$l") | $(mib "$t") | $r $target | $(mib "$b") |"
    fi
}

load_after=$(loadavg)
# Each line: the ticks before and after one idle second.
share=$(awk '{ busy += $3 - $1; all += $4 - $2 } END { printf "%.3f", all ? busy / all : 0 }' ticks)
busy=$(awk "BEGIN { print ($share > $BUSY_SHARE) ? 1 : 0 }")
pressure="the processors were busy $(awk "BEGIN { printf \"%.1f\", 100 * $share }") % of the idle seconds between the starts"
step=$(median lorven.txt 7)
echo
echo "medians of $((ROUNDS - 1)) rounds, $(date -u +%Y-%m-%d), $(nproc)-core machine, load average $load_before before, $load_after after; $pressure:"
if [ "$busy" = 1 ]; then
    echo
    echo "startup.sh: WARNING: this machine is busy: others are using its processors, which stretches the yardstick and hides the ratios; the time targets below are not judged. Measure again on a quiet machine."
fi
echo
echo "| median | LORVEN | minimal window | ratio | target | | bare window |"
echo "|---|---|---|---|---|---|---|"
row "launch → mapped, maximized window" 1 ms -
row "launch → painted window" 2 ms 1.3
row "main-thread processor time to the paint" 3 ms 1.3
row "peak resident memory" 4 KiB 1.3
row "private memory (USS)" 5 KiB 1.5
row "proportional memory (PSS)" 6 KiB -
echo "| splitter step, processor time | $step ms | | | ≤ 16 ms | $(verdict "$step" 16) | |"
