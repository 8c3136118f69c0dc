#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Makes the Debian package from the build, unpacks it into a throw-away root with dpkg -x
# and checks what a user gets: the programs run from there against the system's libraries,
# stripped and hardened, the manual pages read, the launcher and metainfo validate, and the
# control file has the dependencies dpkg-shlibdeps found.
# Usage: package_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
here=$(dirname "$0")
source "$here/../../scripts/lib/check.sh"
if [[ -n ${VELTO_SANITIZED_BUILD:-} ]]; then
    echo "SKIP: a sanitized build is not what is packaged (unoptimised, no fortified calls)"
    exit 77
fi
require_tools cpack dpkg-shlibdeps dpkg-deb desktop-file-validate appstreamcli man file zcat readelf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/velto_"$version"_*.deb)
deb=${debs[0]}
[[ -f "$deb" ]] || { echo "package_test: no velto_${version}_*.deb made" >&2; exit 1; }
root=$work/root
dpkg -x "$deb" "$root"

source "$here/installed_checks.sh"

field() { dpkg-deb -f "$deb" "$1"; }
stripped() { [[ $(file -b "$1") == *", stripped"* ]]; }
hardened() {
    # PIE, full RELRO (bind now), stack protector and FORTIFY_SOURCE, as dpkg-buildflags gives.
    # Not control-flow protection: Debian 12's C start files (Scrt1.o, crti.o) lack the IBT
    # and SHSTK properties, so the linker drops them from every program built there.
    if command -v hardening-check >/dev/null; then
        hardening-check --quiet --nocfprotection "$1"
    else
        readelf -h "$1" | grep -q 'Type: *DYN' &&
            readelf -l "$1" | grep -q GNU_RELRO &&
            readelf -d "$1" | grep -q 'FLAGS.*BIND_NOW' &&
            readelf -s --wide "$1" | grep -q '__stack_chk_fail' &&
            readelf -s --wide "$1" | grep -q '_chk@'
    fi
}

check "velto-pose --version from the package, on the system's libraries" \
    test "$(env -u LD_LIBRARY_PATH "$root/usr/bin/velto-pose" --version)" = "velto-pose $version"
check "package version is the project's" test "$(field Version)" = "$version"
check "dependencies from dpkg-shlibdeps" bash -c "dpkg-deb -f '$deb' Depends | grep -q 'libqt6widgets6'"
for program in velto velto-pose; do
    check "$program stripped" stripped "$root/usr/bin/$program"
    check "$program hardened" hardened "$root/usr/bin/$program"
done
check_installed "$root/usr" "$id" "$version"
check_summary
