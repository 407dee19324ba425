#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the installed program's ways in, with GLib's own desktop-entry reader
# (gio launch) and the validators the desktops and software centres use.
#   check_install.sh installed BUILD SOURCE
#       cmake --install BUILD into a prefix holding a blank, %, quotes, $ and `;
#       validates the menu entry and the AppStream file, and starts the program
#       through the menu entry and through the lorven command
#   check_install.sh launchers BUILD SOURCE
#       the same starts for prefixes that cmake --install itself cannot take
#       (backslash, line break, tab, semicolon), the two launchers written by
#       cmake/Launchers.cmake alone
# The program is replaced by a stub that records its working directory and
# arguments. Exits 77 (skipped) when a checker is not installed
# (tools/install-deps.sh test installs them).
set -u
mode=${1:?usage: check_install.sh installed|launchers BUILD SOURCE}
build=$(cd "${2:?}" && pwd)
source=$(cd "${3:?}" && pwd)
for tool in desktop-file-validate appstreamcli gio; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
unset DESTDIR
root="$build/check-$mode"
rm -rf "$root"
mkdir -p "$root"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# start_both PREFIX DESKTOP_ENTRY LORVEN_COMMAND: the program, a stub, must
# start in PREFIX/share/lorven from either launcher, with the command's
# arguments handed on unchanged.
start_both() {
    prefix=$1 entry=$2 command=$3
    record="$root/started"
    cat >"$prefix/bin/LORVEN" <<EOF
#!/bin/sh
{ pwd -P; for arg in "\$@"; do printf '[%s]\n' "\$arg"; done; } > '$record.tmp'
mv '$record.tmp' '$record'
EOF
    chmod +x "$prefix/bin/LORVEN"
    help_dir=$(cd "$prefix/share/lorven" && pwd -P)

    rm -f "$record"
    (cd / && "$command" 'two words' '$HOME' '') || fail "lorven exited with $? for '$prefix'"
    expected=$(printf '%s\n[two words]\n[$HOME]\n[]' "$help_dir")
    [ -f "$record" ] && [ "$(cat "$record")" = "$expected" ] ||
        fail "lorven for '$prefix' ran: $(cat "$record" 2>/dev/null || echo nothing)"

    rm -f "$record"
    (cd / && gio launch "$entry") || fail "gio cannot launch the entry for '$prefix'"
    # gio returns once the program is started; the stub may still be writing.
    tries=0
    while [ ! -f "$record" ] && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    [ -f "$record" ] && [ "$(cat "$record")" = "$help_dir" ] ||
        fail "the menu entry for '$prefix' ran: $(cat "$record" 2>/dev/null || echo nothing)"
}

case $mode in
installed)
    prefix="$root/50%lab \"Q\" 'R' \$S \`T\` #1"
    cmake --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1 || {
        cat "$root/install.log"
        fail "cmake --install into '$prefix'"
        exit 1
    }
    entry="$prefix/share/applications/lorven.desktop"
    desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
    appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
    [ -f "$prefix/share/lorven/LORVEN.dac" ] || fail "no help file in $prefix/share/lorven"
    start_both "$prefix" "$entry" "$prefix/bin/lorven"
    ;;
launchers)
    nl='
'
    tab=$(printf '\t')
    n=0
    for name in 'back\slash 100%' "line${nl}break and${tab}tab" "semi;colon (paren) ~tilde* ?&|<> = 'q'" \
                'Кафедра \\ "%%"'; do
        n=$((n + 1))
        prefix="$root/$name"
        # CMake writes no file into a folder with a backslash in its name, so
        # the launchers are written elsewhere; they name the prefix all the same.
        out="$root/launchers-$n"
        mkdir -p "$prefix/bin" "$prefix/share/lorven" "$out"
        cmake -DOUT="$out" -DBINDIR="$prefix/bin" -DDATADIR="$prefix/share" \
              -P "$source/cmake/Launchers.cmake" || { fail "Launchers.cmake for '$prefix'"; continue; }
        desktop-file-validate "$out/lorven.desktop" || fail "desktop-file-validate for '$prefix'"
        start_both "$prefix" "$out/lorven.desktop" "$out/lorven"
    done
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
[ $failures -eq 0 ] || exit 1
echo "$mode: every check passed"
