#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Лорвен for 64-bit Windows on Debian 12 and packs its installer.
#
#   tools/build-windows.sh [STEP...]
#     deps      the Debian packages it needs (tools/install-deps.sh windows)
#     sources   Debian's sources of Qt, FFTW, zlib and libzip, checked against
#               the pinned .dsc
#     fftw      FFTW (long double) for Windows
#     qt        Qt's base (Core, Gui, Widgets, the Windows platform) for Windows
#     zip       zlib and libzip for Windows (lorven-key reads .xlsx and .ods)
#     gtest     GoogleTest for Windows, from Debian's googletest sources
#     engine    the engine, its tests and lorven-key (no Qt needed)
#     program   LORVEN.exe, lorven-key.exe, lorven-helpcheck.exe
#     package   the NSIS installer and the zip of the same folder, each with
#               its SHA-256 beside it (NAME.sha256)
#   With no STEP: deps sources fftw qt zip program package.
#
# Qt, FFTW, zlib and libzip are built once into the cache folder and reused; a step whose
# result is already there does nothing. The cache is LORVEN_WINDOWS_CACHE,
# by default ~/.cache/lorven/windows; the project's build goes to
# build-windows/ (BUILD_WINDOWS).
#
# Qt for Windows is not packaged by Debian, but its source is: the same
# version as the Debian host's Qt, whose moc, rcc and uic the cross build uses
# (QT_HOST_PATH). Qt is built as shared libraries, shipped beside the program
# as Qt's LGPL asks, so that a user can replace them.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
cache=${LORVEN_WINDOWS_CACHE:-$HOME/.cache/lorven/windows}
build=${BUILD_WINDOWS:-$here/build-windows}
jobs=${JOBS:-$(nproc)}
prefix=$cache/prefix             # Qt, FFTW, zlib, libzip and GoogleTest for Windows
srcdir=$cache/src                # Debian's source packages, as fetched
workdir=$cache/work              # their unpacked trees and build folders
toolchain=$here/cmake/mingw-w64-x86_64.cmake
triplet=x86_64-w64-mingw32

say() { printf '%s\n' "build-windows: $*" >&2; }

# One time for every time the build writes into its files (rcc's resource
# times, the linker, the packed files): the last commit's unless one is given,
# so that two builds of the same commit give the same installer bytes.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null || true)
fi
if [ -n "$SOURCE_DATE_EPOCH" ]; then export SOURCE_DATE_EPOCH; else unset SOURCE_DATE_EPOCH; fi

step_deps() {
    sh "$here/tools/install-deps.sh" windows
}

# apt's own lists for the project's deb-src entries, kept in the cache, so the
# machine's apt set-up is neither needed nor changed.
apt_options() {
    printf '%s ' -o "Dir::Etc::SourceList=$here/packaging/windows/debian-src.list" \
        -o Dir::Etc::SourceParts=/dev/null -o "Dir::State::Lists=$cache/apt/lists" \
        -o Dir::Cache=$cache/apt/cache -o APT::Sandbox::User=root
}

step_sources() {
    mkdir -p "$srcdir" "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
    cd "$srcdir"
    if ! sha256sum --quiet -c "$here/packaging/windows/sources.sha256" 2>/dev/null; then
        say "fetching Debian's sources of Qt, FFTW, zlib and libzip"
        # shellcheck disable=SC2046
        apt-get $(apt_options) update -qq
        awk '{ print $2 }' "$here/packaging/windows/sources.sha256" | while read -r dsc; do
            # The version as apt knows it, with its epoch (zlib's "1:"), which
            # the .dsc's name leaves out: the source record that lists that file.
            name=${dsc%%_*}
            # shellcheck disable=SC2046
            version=$(apt-cache $(apt_options) showsrc "$name" |
                awk -v dsc="$dsc" '/^Version:/ { v = $2 } $NF == dsc { print v; exit }')
            [ -n "$version" ] || { say "Debian's archive no longer lists $dsc"; exit 1; }
            # shellcheck disable=SC2046
            apt-get $(apt_options) source --download-only "$name=$version" >/dev/null
        done
    fi
    # The .dsc files are pinned by their checksums; dpkg-source checks every
    # tarball against its .dsc when unpacking.
    sha256sum --quiet -c "$here/packaging/windows/sources.sha256" ||
        { say "the fetched sources do not match packaging/windows/sources.sha256"; exit 1; }
}

# Unpacks a source package once: unpack NAME DSC → prints the tree's path.
unpack() {
    tree=$workdir/$1
    if [ ! -f "$tree/.unpacked" ]; then
        rm -rf "$tree"
        mkdir -p "$workdir"
        dpkg-source --no-copy --require-strong-checksums -x "$srcdir/$2" "$tree" >&2
        touch "$tree/.unpacked"
    fi
    printf '%s\n' "$tree"
}

step_fftw() {
    [ -f "$prefix/lib/libfftw3l.a" ] && return 0
    say "building FFTW (long double) for Windows"
    tree=$(unpack fftw3 fftw3_3.3.10-1.dsc)
    rm -rf "$workdir/fftw3-build"; mkdir -p "$workdir/fftw3-build"
    cd "$workdir/fftw3-build"
    # Static: the engine's only use is its long-double transforms, linked into
    # each program; no DLL to ship or to find.
    "$tree/configure" --host=$triplet --prefix="$prefix" --enable-long-double \
        --enable-static --disable-shared --disable-fortran --disable-doc \
        CC=$triplet-gcc-posix CFLAGS="-O2" >/dev/null
    make -j "$jobs" >/dev/null
    make install >/dev/null
    licenses fftw3
}

# The licence texts the Windows folder ships: Debian's copyright file of a
# source package, and the licences it names.
licenses() {
    mkdir -p "$prefix/licenses"
    case "$1" in
        fftw3)  cp "$workdir/fftw3/debian/copyright" "$prefix/licenses/fftw3-copyright.txt"
                cp /usr/share/common-licenses/GPL-2 "$prefix/licenses/GPL-2.txt" ;;
        qtbase) cp "$workdir/qtbase/debian/copyright" "$prefix/licenses/qtbase-copyright.txt"
                cp /usr/share/common-licenses/LGPL-3 "$prefix/licenses/LGPL-3.txt" ;;
        zip)    cp "$workdir/zlib/debian/copyright" "$prefix/licenses/zlib-copyright.txt"
                cp "$workdir/libzip/debian/copyright" "$prefix/licenses/libzip-copyright.txt" ;;
    esac
}

step_qt() {
    [ -f "$prefix/qt/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] && return 0
    say "building Qt's base for Windows (about half an hour on two cores)"
    tree=$(unpack qtbase qt6-base_6.4.2+dfsg-10.dsc)
    qtbuild=$workdir/qtbase-build
    mkdir -p "$qtbuild"
    # The Debian tree lacks the Wacom tablet headers (tablet events off); the
    # program draws through Qt's raster engine, so no OpenGL (INPUT_opengl is
    # the switch that also turns dynamic OpenGL off); no network, SQL or D-Bus.
    # FreeType stays: Qt's offscreen platform needs it.
    cmake -S "$tree" -B "$qtbuild" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DLORVEN_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix/qt" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_icu=OFF \
        -DFEATURE_openssl=OFF -DFEATURE_androiddeployqt=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF >/dev/null
    nice -n 5 cmake --build "$qtbuild" -j "$jobs"
    cmake --install "$qtbuild" >/dev/null
    licenses qtbase
}

# zlib, then libzip on it, both static and linked into lorven-key.exe: the
# key opens .xlsx and .ods with them (Qt keeps its own zlib inside Qt6Core.dll
# and does not export it). No encryption, bzip2 or xz: a register needs none.
step_zip() {
    [ -f "$prefix/lib/libzip.a" ] && return 0
    say "building zlib and libzip for Windows"
    tree=$(unpack zlib zlib_1.2.13.dfsg-1.dsc)
    # zlib's configure builds in its own tree: a copy of it, anew each time.
    rm -rf "$workdir/zlib-build"; cp -a "$tree" "$workdir/zlib-build"
    (cd "$workdir/zlib-build" &&
        CHOST=$triplet CC=$triplet-gcc-posix CFLAGS="-O2" ./configure --static --prefix="$prefix" >/dev/null &&
        make -j "$jobs" libz.a >/dev/null && make install >/dev/null)
    tree=$(unpack libzip libzip_1.7.3-1.dsc)
    rm -rf "$workdir/libzip-build"
    cmake -S "$tree" -B "$workdir/libzip-build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DLORVEN_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
        -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
        -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF >/dev/null
    cmake --build "$workdir/libzip-build" -j "$jobs" >/dev/null
    cmake --install "$workdir/libzip-build" >/dev/null
    licenses zip
}

step_gtest() {
    [ -f "$prefix/lib/libgtest.a" ] && return 0
    say "building GoogleTest for Windows"
    cmake -S /usr/src/googletest -B "$workdir/gtest-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$workdir/gtest-build" -j "$jobs" >/dev/null
    cmake --install "$workdir/gtest-build" >/dev/null
}

# The engine, its GoogleTest programs and lorven-key, linked statically so
# that each runs under Wine (or on Windows) without any DLL beside it.
step_engine() {
    cd "$here"
    LORVEN_WINDOWS_PREFIX=$prefix cmake --preset windows-engine -G Ninja \
        -DCMAKE_EXE_LINKER_FLAGS=-static >/dev/null
    cmake --build build-windows-engine -j "$jobs" --target engine_tests engine_allocation_test lorven-key
}

step_program() {
    cd "$here"
    LORVEN_WINDOWS_PREFIX=$prefix cmake --preset windows -G Ninja -B "$build" >/dev/null
    cmake --build "$build" -j "$jobs"
}

step_package() {
    cd "$build"
    rm -rf _CPack_Packages
    cpack -G "NSIS;ZIP" >/dev/null
    # Two packings of the same build are the same bytes: the packed files
    # carry one time (cmake/InstallerWindows.cmake), by default the last
    # commit's.
    say "made $(cd "$build" && ls Lorven-*-windows-x64.exe Lorven-*-windows-x64.zip | tr '\n' ' ')"
    (cd "$build" && cat Lorven-*-windows-x64.exe.sha256 Lorven-*-windows-x64.zip.sha256) >&2
}

[ $# -eq 0 ] && set -- deps sources fftw qt zip program package
for step in "$@"; do
    case "$step" in
        deps|sources|fftw|qt|zip|gtest|engine|program|package) "step_$step" ;;
        *) say "unknown step '$step'"; exit 2 ;;
    esac
done
