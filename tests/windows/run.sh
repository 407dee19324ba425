#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's tests, under Wine (make test-windows, make test-windows-engine):
#   engine  the engine's tests built for Windows, and lorven-key.exe against the
#           Linux key (tests/windows/compare_key.py); Qt is not needed
#   installer  the installer's script packed with a stand-in folder (two
#           versions), checked under Wine (tests/windows/installer_checks.py);
#           Qt is not needed
#   key     lorven-key.exe of the full build (Qt's GUI module, libzip), from
#           the folder the installer ships, against the Linux key: the PDF
#           documents' pages and text, group spreadsheets included
#           (tests/windows/compare_pdf.py); builds Qt for Windows first when
#           the cache has none
#   gui     the same checks on the real installer, with the installed program
#           walked through its windows (tests/windows/gui_smoke.py); builds Qt
#           for Windows first when the cache has none (half an hour)
#   tests/windows/run.sh LINUX_BUILD [engine] [installer] [key] [gui]
# Wine's prefixes live in the build folders (build-windows-engine/wine,
# build-windows-installer/wine, build-windows/wine-key, build-windows/wine). The engine part keeps its prefix's server running while
# its programs start one after another (a Wine start without it costs
# seconds); when the part is done, that server ends the Wine processes of this
# prefix alone (wineserver -k), and the script waits for it by its process id.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
linux_build=$(cd "$1" && pwd); shift
[ $# -eq 0 ] && set -- engine installer key gui
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The test scripts import each other; no compiled copies left in the sources.
export PYTHONDONTWRITEBYTECODE=1
wine=/usr/lib/wine/wine64
status=0

# A prefix made once, quietly, with the fonts Wine's own dialogs need.
prefix() {
    export WINEPREFIX="$1"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$wine" wineboot -i >/dev/null 2>&1 || true
        /usr/lib/wine/wineserver -w
    fi
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
}

# The prefix's server kept running for the programs that follow.
start_server() {
    /usr/lib/wine/wineserver -f -p &
    server=$!
    # Wine's own services start with the prefix's first program and outlive it:
    # started here, they hold no test's output open (ctest waits for it).
    "$wine" wineboot >/dev/null 2>&1 </dev/null || true
}

# The stand-in folder packed as version $2 shipping the help file $3, in $1.
stand_in() {
    cmake -S "$here/tests/windows/installer" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
        -DLORVEN_VERSION="$2" -DLORVEN_SHIPPED_HELP="$3" >/dev/null
    cmake --build "$1" >/dev/null
    (cd "$1" && rm -rf _CPack_Packages && cpack >/dev/null)
}

# Packs the stand-in in $1 again, its files written anew as a build writes
# them, and says whether the installer and the zip are the same bytes, and
# their .sha256 files right.
same_bytes() {
    (cd "$1" && sha256sum Lorven-*-windows-x64.exe Lorven-*-windows-x64.zip >first.sha256 &&
     touch LORVEN.exe && rm -rf _CPack_Packages && cpack >/dev/null &&
     sha256sum --quiet -c first.sha256 && sha256sum --quiet -c Lorven-*-windows-x64.exe.sha256 &&
     sha256sum --quiet -c Lorven-*-windows-x64.zip.sha256)
}

end_server() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    wait "$server" 2>/dev/null || true
}

for part in "$@"; do
    case "$part" in
    engine)
        sh "$here/tools/build-windows.sh" deps sources fftw gtest engine
        prefix "$here/build-windows-engine/wine"
        start_server
        ctest --test-dir "$here/build-windows-engine" --output-on-failure -R "^(engine_|lorven_key_)" || status=1
        python3 "$here/tests/windows/compare_key.py" "$linux_build/bin/lorven-key" \
            "$here/build-windows-engine/bin/lorven-key.exe" "$wine" || status=1
        end_server ;;
    installer)
        sh "$here/tools/build-windows.sh" deps
        stand_ins=$here/build-windows-installer
        mkdir -p "$stand_ins"
        printf '{\\rtf1 The earlier version help.\\par}' >"$stand_ins/older-help.dac"
        stand_in "$stand_ins/older" 2.2.0.0 "$stand_ins/older-help.dac"
        stand_in "$stand_ins/current" 2.2.0.1 "$here/assets/LORVEN.dac"
        if same_bytes "$stand_ins/current"; then
            echo "ok   two packings give the same installer and zip, as their .sha256 files say"
        else
            echo "FAIL two packings give the same installer and zip, as their .sha256 files say"; status=1
        fi
        prefix "$stand_ins/wine"
        python3 "$here/tests/windows/installer_checks.py" "$stand_ins/current/Lorven-2.2.0.1-windows-x64.exe" \
            "$WINEPREFIX" "$stand_ins/screenshots" "$stand_ins/older/Lorven-2.2.0.0-windows-x64.exe" || status=1 ;;
    key)
        sh "$here/tools/build-windows.sh" deps sources fftw qt zip program
        # The folder as the installer and the zip ship it: the DLLs, the
        # platform plugins and the faces beside lorven-key.exe.
        folder=$here/build-windows/key-folder
        rm -rf "$folder"
        cmake --install "$here/build-windows" --prefix "$folder" >/dev/null
        prefix "$here/build-windows/wine-key"
        start_server
        python3 "$here/tests/windows/compare_pdf.py" "$linux_build/bin/lorven-key" \
            "$folder/lorven-key.exe" "$wine" || status=1
        end_server ;;
    gui)
        sh "$here/tools/build-windows.sh"
        prefix "$here/build-windows/wine"
        # Its server and desktop start with the installer, on the test's own
        # display (started without one, Wine's desktop cannot tell a
        # maximized window its size); the test ends them.
        python3 "$here/tests/windows/gui_smoke.py" "$(ls "$here"/build-windows/Lorven-*-windows-x64.exe)" \
            "$WINEPREFIX" "$here/build-windows/screenshots" || status=1 ;;
    *) echo "run.sh: unknown part '$part' (engine, installer, key, gui)" >&2; exit 2 ;;
    esac
done
exit $status
