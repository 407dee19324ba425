#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package and the department's own help file in it.
#   check_package.sh BUILD SOURCE
# Packs BUILD with CPack into a scratch folder, checks the package with
# lintian (when installed) and installs it with dpkg into a root folder of its
# own, with a database of its own, so the machine's packages are never
# touched (without root, under fakeroot). Then:
#   the help file is a conffile, /etc/lorven/LORVEN.dac, and the program's
#   folder /usr/share/lorven holds a link to it;
#   a department's edit of it survives a reinstall, and an upgrade that brings
#   another help file keeps it too (dpkg asks; "keep yours" is answered by
#   --force-confold), the package's new file set beside it as .dpkg-dist;
#   remove leaves the department's file, purge removes /etc/lorven.
# Exits 77 (skipped) when a tool is missing (tools/install-deps.sh test
# installs them).
set -u
build=$(cd "${1:?usage: check_package.sh BUILD SOURCE}" && pwd)
source=$(cd "${2:?usage: check_package.sh BUILD SOURCE}" && pwd)
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
as_root=""
if [ "$(id -u)" -ne 0 ]; then
    command -v fakeroot >/dev/null || { echo "fakeroot is not installed: skipped"; exit 77; }
    as_root=fakeroot
fi
work="$build/check-package"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
}
deb=$(ls "$work"/deb/lorven_*.deb)
version=$(dpkg-deb -f "$deb" Version)
echo "packed $(basename "$deb")"

if command -v lintian >/dev/null; then
    # Its one remark on being run as root (as CI runs) is not about the package.
    lintian -I -E --pedantic "$deb" >"$work/lintian.out" 2>&1
    status=$?
    grep -v '^running with root privileges is not recommended!$' "$work/lintian.out" >"$work/lintian.log"
    [ $status -eq 0 ] && [ ! -s "$work/lintian.log" ] ||
        fail "lintian -I -E --pedantic exited with $status: $(cat "$work/lintian.log")"
else
    echo "lintian is not installed: the package is not linted"
fi

help=etc/lorven/LORVEN.dac
[ "$(dpkg-deb -I "$deb" conffiles)" = "/$help" ] || fail "conffiles: $(dpkg-deb -I "$deb" conffiles 2>&1)"

# dpkg ACTION... on the scratch root, with its own database and log.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_here() {
    $as_root dpkg --root="$root" --log="$work/dpkg.log" --force-depends --force-confold "$@" \
        >>"$work/dpkg.out" 2>&1 || fail "dpkg $* (see $work/dpkg.out): $(tail -3 "$work/dpkg.out")"
}

dpkg_here -i "$deb"
cmp -s "$root/$help" "$source/assets/LORVEN.dac" || fail "/$help is not the shipped help file"
[ "$(readlink "$root/usr/share/lorven/LORVEN.dac")" = "/$help" ] ||
    fail "/usr/share/lorven/LORVEN.dac is not a link to /$help: $(ls -l "$root/usr/share/lorven" 2>&1)"

department='{\rtf1\ansi Справка кафедры.\par}'
printf '%s\n' "$department" >"$root/$help"
dpkg_here -i "$deb"
[ "$(cat "$root/$help")" = "$department" ] || fail "the reinstall replaced the department's help file"

# The next version, with another help file.
dpkg-deb -R "$deb" "$work/next"
printf '%s\n' '{\rtf1\ansi Новая справка.\par}' >"$work/next/$help"
sed -i "s/^Version: .*/Version: $version+next/" "$work/next/DEBIAN/control"
sed -i "s|^[0-9a-f]*  $help\$|$(cd "$work/next" && md5sum "$help")|" "$work/next/DEBIAN/md5sums"
dpkg-deb --root-owner-group -b "$work/next" "$work/next.deb" >/dev/null || fail "dpkg-deb -b"
dpkg_here -i "$work/next.deb"
[ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f '${Version}' lorven)" = "$version+next" ] ||
    fail "the upgrade to $version+next did not happen"
[ "$(cat "$root/$help")" = "$department" ] || fail "the upgrade replaced the department's help file"
grep -q 'Новая справка' "$root/$help.dpkg-dist" 2>/dev/null || fail "no $help.dpkg-dist after the upgrade"

dpkg_here -r lorven
[ "$(cat "$root/$help" 2>/dev/null)" = "$department" ] || fail "remove took the department's help file"
[ ! -e "$root/usr/share/lorven" ] || fail "remove left /usr/share/lorven"
dpkg_here -P lorven
[ ! -e "$root/etc/lorven" ] || fail "purge left /etc/lorven: $(ls -a "$root/etc/lorven")"

[ $failures -eq 0 ] || exit 1
rm -rf "$work"
echo "package: every check passed"
