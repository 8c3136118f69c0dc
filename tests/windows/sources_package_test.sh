#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# The sources package beside the Windows packages: velto-pose.exe contains libimagequant
# (GPL-3.0-or-later), so its Corresponding Source goes with it. The zip holds one folder with
# Velto's source (a tarball with the build's scripts and the programs' code), THIRD-PARTY.txt
# as the binary package has it, and Debian's source packages of giflib and libimagequant, each
# complete: every file its .dsc lists, with the checksum the .dsc gives. The binary package's
# THIRD-PARTY.txt names the sources package.
# Usage: sources_package_test.sh SOURCES_ZIP BINARY_ZIP VERSION
# Exits 77 when unzip or a package is missing.
set -euo pipefail

sources=$1 binary=$2 version=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v unzip >/dev/null || { echo "skipped: unzip is not installed"; exit 77; }
for package in "$sources" "$binary"; do
    [[ -f $package ]] || { echo "skipped: no package $package (zip makes it)"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$sources" -d "$work"
folder=$work/velto-$version-sources
[[ -d $folder ]] || fail "the sources zip holds no folder velto-$version-sources: $(ls "$work")"

# Velto's own source: what builds both programs for Windows.
tarball=$folder/velto-$version.tar.gz
[[ -f $tarball ]] || fail "no velto-$version.tar.gz in the sources package"
listing=$(tar -tzf "$tarball")
for path in CMakeLists.txt CMakePresets.json scripts/windows_sources.sh \
    cmake/WindowsPictureLibraries.cmake packaging/windows/CMakeLists.txt tools/ app/ model/; do
    grep -qx "velto-$version/$path" <<<"$listing" || fail "Velto's source lacks $path"
done

# Each Debian source package whole, as its .dsc describes it.
for name in giflib libimagequant; do
    dsc=$(ls "$folder"/debian/"${name}"_*.dsc 2>/dev/null | head -1)
    [[ -n $dsc ]] || fail "no Debian source package of $name"
    listed=$(awk '/^Checksums-Sha256:/ {f = 1; next} /^[^ ]/ {f = 0} f {print $1, $3}' "$dsc")
    [[ $(wc -l <<<"$listed") -ge 2 ]] || fail "$(basename "$dsc") lists no files"
    while read -r sum file; do
        [[ -f $folder/debian/$file ]] || fail "$name: $file, which its .dsc lists, is missing"
        [[ $(sha256sum "$folder/debian/$file" | cut -d' ' -f1) == "$sum" ]] ||
            fail "$name: $file is not the one its .dsc lists"
    done <<<"$listed"
done

# THIRD-PARTY.txt the same in both, naming the sources package.
notices=$(unzip -p "$binary" "velto-$version/THIRD-PARTY.txt")
cmp -s <(unzip -p "$binary" "velto-$version/THIRD-PARTY.txt") "$folder/THIRD-PARTY.txt" ||
    fail "THIRD-PARTY.txt differs between the packages"
grep -qF "$(basename "$sources")" <<<"$notices" ||
    fail "THIRD-PARTY.txt does not name $(basename "$sources")"
grep -q "GNU General Public License, version 3 or later" <<<"$notices" ||
    fail "THIRD-PARTY.txt does not say velto-pose.exe is conveyed under the GPL"
echo "ok: the sources package holds Velto's source and both Debian source packages whole"
