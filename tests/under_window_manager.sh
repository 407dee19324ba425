#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X display of 1280 × 1024 (Xvfb) with a window
# manager (openbox), which frames, places and activates windows as a desktop
# does: what the offscreen platform cannot show. Xvfb and openbox are ended
# by their process ids, whatever the command does.
#   tests/under_window_manager.sh COMMAND [ARG...]
# Exits with the command's status.
set -u
[ $# -ge 1 ] || { echo "usage: under_window_manager.sh COMMAND [ARG...]" >&2; exit 2; }
work=$(mktemp -d)
xvfb="" wm=""
cleanup() {
    for pid in $wm $xvfb; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Xvfb picks a free display and writes its number once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# No session bus: a test must not autolaunch one that outlives it.
export DBUS_SESSION_BUS_ADDRESS=disabled:

# openbox runs its start-up command once it manages the screen. Its home is
# the scratch folder, so whatever it writes there goes with it.
HOME="$work" openbox --sm-disable --startup "touch $work/ready" >/dev/null 2>&1 &
wm=$!
tries=0
until [ -e "$work/ready" ]; do
    tries=$((tries + 1))
    kill -0 "$wm" 2>/dev/null && [ $tries -le 1000 ] || { echo "openbox did not start" >&2; exit 1; }
    sleep 0.01
done
"$@"
status=$?
exit $status
