#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what lands there: the programs, the
# launcher, the icon theme's images and the metainfo, each passing its validator.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

source "$(dirname "$0")/../../scripts/lib/check.sh"
png_size() { [[ $(file -b "$1") == "PNG image data, $2 x $2, "* ]]; }

check "velto installed" test -x "$prefix/bin/velto"
check "velto-pose installed" test -x "$prefix/bin/velto-pose"
check "launcher is valid" desktop-file-validate "$prefix/share/applications/velto.desktop"
check "16x16 icon" png_size "$prefix/share/icons/hicolor/16x16/apps/velto.png" 16
check "32x32 icon" png_size "$prefix/share/icons/hicolor/32x32/apps/velto.png" 32
check "scalable icon" test -s "$prefix/share/icons/hicolor/scalable/apps/velto.svg"
metainfo="$prefix/share/metainfo/org.velto.Velto.metainfo.xml"
check "metainfo is valid" appstreamcli validate --no-net "$metainfo"
check "metainfo carries the version block's version" grep -q 'release version="1.0.0.1"' "$metainfo"

check_summary
