#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that Лорвен needs, only those that are missing;
# through sudo when not run as root.
#   tools/install-deps.sh [PART...]
#     (always)  building and running the program: what make run needs
#     test      the tests: GoogleTest, Google Benchmark, clang and its
#               sanitizer runtimes for fuzzing, and the checkers of the
#               installed menu entry and AppStream file, Xvfb, openbox and
#               the X tools for the tests under a window manager, the
#               session bus's autolaunch that the program must not start,
#               the AT-SPI registry, D-Bus and pyatspi for the
#               screen-reader test, the PDF tools that read the key's
#               documents back, and what packing the Debian package,
#               installing it into a folder of its own and linting it need
#               (make test, make bench)
#     package   what make package needs besides the build, and lintian,
#               which checks the package it makes
#     bench     what bench/startup.sh needs: Xvfb, openbox, xdotool, xprop and a C
#               compiler with the X headers for its launch timer
#     browser   Chromium and the PDF tools, for make report
#     web       the browser version and its tests (make web, make test-web):
#               emscripten (with Debian's node modules it runs), node,
#               Debian's FFTW source tools, python3, Chromium, its WebDriver
#               and Selenium
#     windows   the Windows build and its tests (make windows, make test-windows):
#               MinGW-w64, Wine, NSIS, the tools that unpack Debian's sources of
#               Qt and FFTW, GoogleTest's sources, Xvfb and openbox
set -e
PKGS="cmake make g++ pkg-config
      qt6-base-dev qt6-svg-dev libgl-dev
      libfftw3-dev libzip-dev
      fonts-liberation fonts-linuxlibertine qt6-translations-l10n"
for part in "$@"; do
    case "$part" in
        test)    PKGS="$PKGS libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
                       desktop-file-utils appstream libglib2.0-bin python3 xvfb xauth openbox
                       x11-utils dbus-x11 at-spi2-core python3-pyatspi dbus poppler-utils
                       dpkg-dev file fakeroot lintian" ;;
        package) PKGS="$PKGS dpkg-dev file lintian" ;;
        bench)   PKGS="$PKGS gcc xvfb xauth openbox x11-utils libx11-dev libxdamage-dev xdotool" ;;
        browser) PKGS="$PKGS chromium poppler-utils" ;;
        web)     PKGS="$PKGS emscripten nodejs dpkg-dev python3 chromium chromium-driver python3-selenium" ;;
        windows) PKGS="$PKGS g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
                       wine64 fonts-wine nsis dpkg-dev ninja-build perl googletest
                       xvfb xauth openbox xdotool x11-apps imagemagick locales python3" ;;
        *) echo "install-deps.sh: unknown part '$part' (test, package, bench, browser, web, windows)" >&2; exit 2 ;;
    esac
done
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
