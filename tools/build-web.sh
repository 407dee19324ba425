#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Лорвен for the browser on Debian 12 with Debian's emscripten: static
# files in build-web/site (an HTML page, its scripts and styles, the engine as
# WebAssembly, the pictures, the help as HTML), and the answer key for node in
# build-web/node, which the fidelity test runs against the desktop's key.
#
#   tools/build-web.sh [STEP...]
#     deps      the Debian packages it needs (tools/install-deps.sh web)
#     fftw      FFTW (long double) for WebAssembly, from Debian's source package
#     engine    the engine compiled to WebAssembly, for the page and for node
#     site      the page, its scripts, pictures and help, into the site folder:
#               the help is LORVEN_HELP (by default assets/LORVEN.dac) as the
#               desktop's viewer shows it, written out by LORVEN_HELPCHECK (by
#               default build/bin/lorven-helpcheck, which `make web` builds)
#   With no STEP: all of them in that order.
#
# FFTW is built once into the cache folder, LORVEN_WEB_CACHE (by default
# ~/.cache/lorven/web), and reused. Its source is Debian's fftw3 package, the
# one the Windows build pins (packaging/windows/sources.sha256): taken from
# the Windows cache when it is there, else fetched with apt's source lists of
# that build, and checked against the pinned .dsc either way.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
cache=${LORVEN_WEB_CACHE:-$HOME/.cache/lorven/web}
wincache=${LORVEN_WINDOWS_CACHE:-$HOME/.cache/lorven/windows}
build=${BUILD_WEB:-$here/build-web}
jobs=${JOBS:-$(nproc)}
prefix=$cache/prefix
srcdir=$cache/src
workdir=$cache/work
fftw_dsc=fftw3_3.3.10-1.dsc
helpcheck=${LORVEN_HELPCHECK:-$here/build/bin/lorven-helpcheck}
help=${LORVEN_HELP:-$here/assets/LORVEN.dac}
# Paths given relative to where the build was started: the steps change folders.
case $helpcheck in /*) ;; *) helpcheck=$PWD/$helpcheck ;; esac
case $help in /*) ;; *) help=$PWD/$help ;; esac

# Debian's emscripten runs its JavaScript optimizer under node with Debian's
# node modules (acorn); a node from elsewhere does not look for them there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

say() { printf '%s\n' "build-web: $*" >&2; }

step_deps() {
    sh "$here/tools/install-deps.sh" web
}

apt_options() {
    printf '%s ' -o "Dir::Etc::SourceList=$here/packaging/windows/debian-src.list" \
        -o Dir::Etc::SourceParts=/dev/null -o "Dir::State::Lists=$cache/apt/lists" \
        -o Dir::Cache=$cache/apt/cache -o APT::Sandbox::User=root
}

fftw_sources() {
    mkdir -p "$srcdir"
    cd "$srcdir"
    grep " $fftw_dsc\$" "$here/packaging/windows/sources.sha256" > fftw3.sha256
    if ! sha256sum --quiet -c fftw3.sha256 >/dev/null 2>&1; then
        if [ -f "$wincache/src/$fftw_dsc" ]; then
            # Copied, never changed there: the Windows build owns its cache.
            cp "$wincache/src/$fftw_dsc" "$wincache"/src/fftw3_3.3.10*.tar.* .
        else
            say "fetching Debian's source of FFTW"
            mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
            # shellcheck disable=SC2046
            apt-get $(apt_options) update -qq
            # shellcheck disable=SC2046
            apt-get $(apt_options) source --download-only "fftw3=3.3.10-1" >/dev/null
        fi
    fi
    sha256sum --quiet -c fftw3.sha256 ||
        { say "Debian's FFTW source does not match packaging/windows/sources.sha256"; exit 1; }
}

step_fftw() {
    [ -f "$prefix/lib/libfftw3l.a" ] && return 0
    say "building FFTW (long double) for WebAssembly (a few minutes)"
    fftw_sources
    tree=$workdir/fftw3
    rm -rf "$tree" "$workdir/fftw3-build"
    mkdir -p "$workdir" "$workdir/fftw3-build"
    # dpkg-source checks every tarball against the .dsc as it unpacks.
    dpkg-source --no-copy --require-strong-checksums -x "$srcdir/$fftw_dsc" "$tree" >/dev/null
    cd "$workdir/fftw3-build"
    # FFTW's config.sub knows wasm32 but not wasm32-unknown-emscripten. The
    # sizes of wasm32's types are given: found by compiling, they cost
    # configure a hundred compilations.
    emconfigure "$tree/configure" --build=x86_64-pc-linux-gnu --host=wasm32 --prefix="$prefix" \
        --enable-long-double --enable-static --disable-shared --disable-fortran --disable-doc \
        --disable-threads CFLAGS="-O2" \
        ac_cv_sizeof_int=4 ac_cv_sizeof_unsigned_int=4 ac_cv_sizeof_long=4 ac_cv_sizeof_unsigned_long=4 \
        ac_cv_sizeof_long_long=8 ac_cv_sizeof_unsigned_long_long=8 ac_cv_sizeof_size_t=4 \
        ac_cv_sizeof_ptrdiff_t=4 ac_cv_sizeof_float=4 ac_cv_sizeof_double=8 \
        ac_cv_sizeof_fftw_r2r_kind=4 >/dev/null
    # Only the library and its header: FFTW's benchmark library, tests and
    # tools would take a share of a cold build for nothing the site uses.
    for dir in support kernel simd-support dft rdft reodft api; do
        emmake make -C "$dir" -j "$jobs" >/dev/null
    done
    emmake make -j "$jobs" libfftw3l.la >/dev/null
    make install-libLTLIBRARIES >/dev/null
    make -C api install-includeHEADERS >/dev/null
    mkdir -p "$prefix/licenses"
    cp "$tree/debian/copyright" "$prefix/licenses/fftw3-copyright.txt"
}

step_engine() {
    step_fftw
    say "compiling the engine to WebAssembly"
    emcmake cmake -S "$here/web" -B "$build/engine" -DCMAKE_BUILD_TYPE=Release \
        -DLORVEN_WEB_FFTW="$prefix" >/dev/null
    cmake --build "$build/engine" -j "$jobs"
}

step_site() {
    say "assembling the site"
    [ -x "$helpcheck" ] || { say "$helpcheck not found: build the program first (make web does)"; exit 1; }
    mkdir -p "$build"
    # A help file the desktop would refuse stops the build with the viewer's
    # own reason; the site keeps what it had.
    QT_QPA_PLATFORM=offscreen "$helpcheck" --html "$help" >"$build/help.html.new" ||
        { rm -f "$build/help.html.new"; say "the help file was not put in (see above)"; exit 1; }
    mv "$build/help.html.new" "$build/help.html"
    python3 "$here/web/assemble.py" "$here" "$build/engine" "$build/site" "$build/help.html"
    say "the site is in $build/site"
}

[ $# -eq 0 ] && set -- deps fftw engine site
for step in "$@"; do
    case "$step" in
        deps|fftw|engine|site) "step_$step" ;;
        *) say "unknown step '$step' (deps, fftw, engine, site)"; exit 2 ;;
    esac
done
