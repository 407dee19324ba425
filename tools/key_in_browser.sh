#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the instructor's report for f1 = 1000 Hz, opens it in headless
# Chromium, checks that the browser sees the key table and all 90 pictures
# (fifteen test points for three lines and two timings), and saves a
# screenshot of its first screen. Then prints it to PDF as the browser prints
# it and checks six A4 pages: the key with the first set of pictures, then one
# set a page (a seventh means a set no longer fits and left a page half empty);
# each page is saved as a picture for a look (key-page-N.png).
#   tools/key_in_browser.sh BUILD_DIR OUT_DIR
set -eu
BUILD=$(cd "$1" && pwd)
mkdir -p "$2"
OUT=$(cd "$2" && pwd)
sh "$(dirname "$0")/install-deps.sh" browser
"$BUILD/bin/lorven-key" report --f1 1000 > "$OUT/key.html"
"$BUILD/bin/lorven-key" plot --point 9 --f1 1000 --line linear --timing in --spectrum > "$OUT/spectrum.svg"
"$BUILD/bin/lorven-key" plot --point 14 --f1 1000 --line linear --timing out --spectrum --db > "$OUT/spectrum-db.svg"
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
for name in spectrum spectrum-db; do
    $BROWSER --window-size=900,400 --screenshot="$OUT/$name.png" "file://$OUT/$name.svg" 2>/dev/null
done
echo "report: the browser shows the table and $svgs pictures; screenshots in $OUT"
rm -f "$OUT"/key-page-*.png
$BROWSER --no-pdf-header-footer --print-to-pdf="$OUT/key.pdf" "file://$OUT/key.html" 2>/dev/null
pages=$(pdfinfo "$OUT/key.pdf" | sed -n 's/^Pages: *//p')
size=$(pdfinfo "$OUT/key.pdf" | sed -n 's/^Page size: *//p')
case "$size" in *"(A4)"*) ;; *) echo "report: pages of $size, not A4"; exit 1 ;; esac
[ "$pages" -eq 6 ] || { echo "report: $pages A4 pages, not 6"; exit 1; }
pdftoppm -r 60 -png "$OUT/key.pdf" "$OUT/key-page"
echo "report: printed on $pages A4 pages, $OUT/key.pdf"
