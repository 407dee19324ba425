#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The screen-reader walk: an X server of its own (Xvfb, 1280 × 1024) with a
# window manager (openbox), a D-Bus session of its own in which the AT-SPI
# registry starts, and in it the walk (walk.py), which starts the program and
# ends it. Every process started here is ended by its process id.
#   run.sh PROGRAM WORKDIR [WALK]
set -e
program=$1
workdir=$2
walk=${3:-$(dirname "$0")/walk.py}
here=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "$wm" ] && wait "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null || true
    rm -rf "$here"
}
trap cleanup EXIT INT TERM

# The server picks a free display and writes its number when it is ready.
mkfifo "$here/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$here/display" >"$here/xvfb.log" 2>&1 &
xvfb=$!
read -r number <"$here/display"
export DISPLAY=":$number"
openbox --sm-disable >"$here/openbox.log" 2>&1 &
wm=$!

export QT_QPA_PLATFORM=xcb
# The toolkit's bridge starts whether or not the desktop asks for one.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR="$here"
dbus-run-session -- /usr/bin/python3 "$walk" "$program" "$workdir"
