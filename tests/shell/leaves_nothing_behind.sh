#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program started as in a kiosk session, over ssh or after su — no session
# bus, no runtime folder or one it cannot use (a file, a missing folder, one
# open to all) — and ended by a termination signal: it ends with status 0,
# writes nothing on the terminal, and leaves no file in its home or temporary
# folder, makes no runtime folder, and leaves no process behind (a session bus
# of its own would carry its home folder in its environment). Run on a
# display with a window manager (tests/under_window_manager.sh).
#   tests/shell/leaves_nothing_behind.sh LORVEN
set -u
program=${1:?usage: leaves_nothing_behind.sh LORVEN}
work=$(mktemp -d)
mkdir "$work/home" "$work/tmp" "$work/run"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# One start and end, XDG_RUNTIME_DIR as the case has it (unset when empty).
check() {
    name=$1 runtime=$2
    set -- env -u DBUS_SESSION_BUS_ADDRESS -u SESSION_MANAGER
    if [ -n "$runtime" ]; then
        set -- "$@" XDG_RUNTIME_DIR="$runtime"
    else
        set -- "$@" -u XDG_RUNTIME_DIR
    fi
    "$@" HOME="$work/home" TMPDIR="$work/tmp" "$program" >"$work/out" 2>&1 &
    pid=$!
    # Started once its introduction window exists (window class "Lorven").
    tries=0
    until xwininfo -root -tree 2>/dev/null | grep -q '"Lorven")'; do
        tries=$((tries + 1))
        if [ $tries -gt 1000 ] || ! kill -0 "$pid" 2>/dev/null; then
            fail "$name: no window of the program appeared"
            cat "$work/out"
            return
        fi
        sleep 0.02
    done
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    pid=""
    [ $status -eq 0 ] || fail "$name: ended with status $status"
    [ -s "$work/out" ] && { fail "$name: wrote on the terminal:"; cat "$work/out"; }
    left=$(find "$work/home" "$work/tmp" -mindepth 1)
    [ -e "$work/missing" ] && left="$left $work/missing"
    [ -z "$left" ] || fail "$name: left behind: $left"
    [ "$(stat -c %a "$work/open")" = 777 ] || fail "$name: the runtime folder open to all was changed"
    for dir in /proc/[0-9]*; do
        if grep -qzx "HOME=$work/home" "$dir/environ" 2>/dev/null; then
            fail "$name: left process ${dir#/proc/}: $(tr '\0' ' ' <"$dir/cmdline")"
            kill "${dir#/proc/}" 2>/dev/null
        fi
    done
}

cd "$work/run" || exit 1
printf 'x' >"$work/file"
mkdir -m 777 "$work/open"
check "no runtime folder" ""
check "a file" "$work/file"
check "a missing folder" "$work/missing/run"
check "a folder open to all" "$work/open"
[ $failed -eq 0 ] && echo "PASS: nothing left behind"
exit $failed
