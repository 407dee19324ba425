#!/bin/sh
# Installs the Debian packages that building, running and testing Лорвен need,
# only those that are missing; through sudo when not run as root.
#   tools/install-deps.sh          what make run and make test need
#   tools/install-deps.sh bench    also what bench/startup.sh needs
#   tools/install-deps.sh browser  also Chromium and the PDF tools, for make report
set -e
PKGS="cmake make g++ pkg-config
      qt6-base-dev qt6-svg-dev libgl-dev
      libfftw3-dev python3
      libgtest-dev libgmock-dev libbenchmark-dev
      clang libclang-rt-14-dev dpkg-dev
      fonts-liberation fonts-linuxlibertine qt6-translations-l10n"
[ "${1:-}" = bench ] && PKGS="$PKGS xvfb xauth openbox libx11-dev"
[ "${1:-}" = browser ] && PKGS="$PKGS chromium poppler-utils"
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
