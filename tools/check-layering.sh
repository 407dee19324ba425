#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the program's folders include one another one way only:
#   shell → the windows (oscilloscope, levelmeter, help) → widgets → Qt,
#   the windows, the command-line programs (cli) and tools → engine, the
#   help viewer and lorven-helpcheck → the RTF reader (rtf) → Qt's GUI
#   module, never its widgets; the help viewer, the shell and the
#   command-line programs → files (a file failure's cause in words), which
#   includes nothing of the program's; no window folder includes another;
#   the engine, the failure causes, the answer key and the developer's tools include no Qt header, except
#   the two that draw with Qt's GUI and SVG modules and never its widgets:
#   render_icons, which redraws the pictures in assets/, and the key's PDF
#   documents with the painter of its pictures, and the key's reader of spreadsheets, which reads their XML
#   with Qt's core module; lorven-helpcheck is a Qt Widgets program like the viewer.
#   The shell and the About box → lab, the quiz, the introduction's text and
#   the About box's lines, which includes
#   nothing else of the program's and no Qt. The browser version's C++ (web)
#   → engine and lab, with no Qt at all.
#   tools/check-layering.sh [ROOT]       (ROOT: the source tree, default .)
#   Inside the RTF reader, its parts include its bottom, not its front door,
#   which only its users outside rtf/ include. Inside any folder, no units
#   include one another in a circle.
# Prints each include that breaks the rule and exits 1 if there is one.
set -u
root=${1:-.}
cd "$root" || exit 2

# The project folders each folder may include from; "lorven" is the header
# the build writes (the version).
allowed() {
    case $1 in
        engine) echo "engine" ;;
        files) echo "files" ;;
        widgets) echo "widgets" ;;
        rtf) echo "rtf" ;;
        help) echo "help lab rtf widgets files lorven" ;;
        oscilloscope) echo "oscilloscope widgets engine" ;;
        levelmeter) echo "levelmeter widgets engine" ;;
        lab) echo "lab" ;;
        shell) echo "shell lab oscilloscope levelmeter help widgets engine files lorven" ;;
        cli) echo "cli engine rtf help widgets files lorven" ;;
        tools) echo "tools engine" ;;
        web) echo "web engine lab lorven" ;;
    esac
}

bad=0
for folder in engine files lab widgets rtf help oscilloscope levelmeter shell cli tools web; do
    [ -d "$folder" ] || continue
    may=$(allowed "$folder")
    for file in $(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) | sort); do
        # "folder/file.h" includes: the first path part names the folder.
        grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]*/' "$file" |
        while IFS= read -r hit; do
            line=${hit%%:*}
            target=$(printf '%s\n' "$hit" | sed 's/^[^"]*"\([^"/]*\)\/.*/\1/')
            case " $may " in
                *" $target "*) ;;
                *) echo "$file:$line: $folder/ may not include $target/" ;;
            esac
        done
        # The engine and the answer key build without any window toolkit; the
        # key's drawings on paper use Qt's painting, but no widget.
        case $file in
            cli/helpcheck.cpp) ;;
            tools/render_icons.cpp|cli/keypdf.cpp|cli/keypdf.h|cli/picturepaint.cpp|cli/groupsheet.cpp|rtf/*)
                grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*<\(QtWidgets/\|QWidget>\|QApplication>\)' "$file" |
                while IFS= read -r hit; do
                    echo "$file:${hit%%:*}: $file may not include Qt's widgets"
                done ;;
            engine/*|files/*|lab/*|cli/*|tools/*|web/*)
                grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" |
                while IFS= read -r hit; do
                    echo "$file:${hit%%:*}: $folder/ may not include the window toolkit"
                done ;;
        esac
    done
done > "${TMPDIR:-/tmp}/layering.$$"

# The RTF reader's parts include its bottom (rtf/rtflimits.h), never its
# front door, which only the reader itself and its users include.
for file in $(find rtf -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort); do
    [ "$file" = rtf/rtfreader.cpp ] && continue
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"rtf/rtfreader\.h"' "$file" |
    while IFS= read -r hit; do
        echo "$file:${hit%%:*}: the reader's parts include rtf/rtflimits.h, not its front door"
    done
done >> "${TMPDIR:-/tmp}/layering.$$"

# Inside a folder, its units (a header and its source, by their common
# name) include one another one way only: a circle ties units together so
# that none can be read, tested or changed alone. tsort finds the circles.
for folder in engine files lab widgets rtf help oscilloscope levelmeter shell cli tools; do
    [ -d "$folder" ] || continue
    loops=$(
        for file in $(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | sort); do
            unit=$(basename "$file"); unit=${unit%.*}
            sed -n "s|^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$folder/\([^\"/]*\)\.h\".*|\1|p" "$file" |
            while IFS= read -r target; do
                [ "$target" = "$unit" ] || echo "$unit $target"
            done
        done | tsort 2>&1 >/dev/null | sed -n 's/^tsort: \([^ :]*\)$/\1/p' | tr '\n' ' '
    )
    [ -n "$loops" ] && echo "$folder/: its units include one another in a circle: ${loops% }"
done >> "${TMPDIR:-/tmp}/layering.$$"

if [ -s "${TMPDIR:-/tmp}/layering.$$" ]; then
    cat "${TMPDIR:-/tmp}/layering.$$"
    bad=1
else
    echo "layering: every include goes one way"
fi
rm -f "${TMPDIR:-/tmp}/layering.$$"
exit $bad
