# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Checks of what an installation puts under a prefix, shared by the install test and the
# package test. Source after scripts/lib/check.sh.
#   check_installed PREFIX APP_ID VERSION

png_size() { [[ $(file -b "$1") == "PNG image data, $2 x $2, "* ]]; }
# A manual page that man formats without a warning and that names its program and version.
man_page_reads() {
    local page=$1 name=$2 version=$3 text
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || return 1
    [[ -z "$text" ]] || { echo "$text"; return 1; }
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
    grep -q "^NAME" <<<"$text" && grep -q "^ *$name - " <<<"$text" &&
        grep -q "Velto $version" <<<"$text"
}

check_installed() {
    local prefix=$1 id=$2 version=$3
    local metainfo="$prefix/share/metainfo/$id.metainfo.xml"
    check "velto installed" test -x "$prefix/bin/velto"
    check "velto-pose installed" test -x "$prefix/bin/velto-pose"
    check "launcher named after the component ID is valid" \
        desktop-file-validate "$prefix/share/applications/$id.desktop"
    check "16x16 icon" png_size "$prefix/share/icons/hicolor/16x16/apps/velto.png" 16
    check "32x32 icon" png_size "$prefix/share/icons/hicolor/32x32/apps/velto.png" 32
    check "scalable icon" test -s "$prefix/share/icons/hicolor/scalable/apps/velto.svg"
    check "metainfo is valid, pedantically" \
        appstreamcli validate --pedantic --no-net --no-color "$metainfo"
    check "metainfo carries the project's version" grep -q "release version=\"$version\"" "$metainfo"
    check "metainfo launches the launcher" \
        grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
    local page
    for page in velto velto-pose; do
        check "manual page $page(1) reads" \
            man_page_reads "$prefix/share/man/man1/$page.1.gz" "$page" "$version"
    done
    check "copyright file" grep -q "^License: MIT" "$prefix/share/doc/velto/copyright"
    check "changelog names this version" \
        bash -c "zcat '$prefix/share/doc/velto/changelog.gz' | head -n 1 | grep -qF 'velto ($version)'"
}
