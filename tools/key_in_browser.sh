#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the instructor's report for f1 = 1000 Hz, opens it in headless
# Chromium, checks that the browser sees the key table and all 90 pictures
# (fifteen test points for three lines and two timings), and saves a
# screenshot of its first screen.
#   tools/key_in_browser.sh BUILD_DIR OUT_DIR
set -eu
BUILD=$(cd "$1" && pwd)
mkdir -p "$2"
OUT=$(cd "$2" && pwd)
sh "$(dirname "$0")/install-deps.sh" browser
"$BUILD/bin/lorven-key" report --f1 1000 > "$OUT/key.html"
"$BUILD/bin/lorven-key" plot --point 9 --f1 1000 --line linear --timing in --spectrum > "$OUT/spectrum.svg"
PROFILE=$(mktemp -d)
trap 'rm -rf "$PROFILE"' EXIT
BROWSER="chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run
         --disable-background-networking --disable-component-update --disable-sync
         --user-data-dir=$PROFILE"
$BROWSER --dump-dom "file://$OUT/key.html" 2>/dev/null > "$OUT/key.dom.html"
svgs=$(grep -o '<svg ' "$OUT/key.dom.html" | wc -l)
rows=$(grep -o '<tr>' "$OUT/key.dom.html" | wc -l)
[ "$svgs" -eq 90 ] && [ "$rows" -eq 7 ] || { echo "report: $svgs pictures and $rows table rows in the browser"; exit 1; }
$BROWSER --window-size=1200,1600 --screenshot="$OUT/key.png" "file://$OUT/key.html" 2>/dev/null
$BROWSER --window-size=900,400 --screenshot="$OUT/spectrum.png" "file://$OUT/spectrum.svg" 2>/dev/null
echo "report: the browser shows the table and $svgs pictures; screenshots in $OUT"
