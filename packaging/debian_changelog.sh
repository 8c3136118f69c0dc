#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Writes the Debian changelog of the package (gzip -9n, as Debian installs it) from
# CHANGELOG.md: one entry per released version, its items as the entry's bullets, dated by
# the release's date. The Unreleased section is left out.
# Usage: packaging/debian_changelog.sh CHANGELOG.md PACKAGE "NAME <ADDRESS>" OUT.gz
set -euo pipefail
changelog=$1 package=$2 maintainer=$3 out=$4

# Releases as "version date" and their items as "item text", one line each, in file order.
entries=$(awk '
    function flush() { if (item != "") print "item " item; item = "" }
    /^## \[/ {
        flush()
        version = $2; gsub(/[][]/, "", version)
        released = version != "Unreleased"
        if (released) print "release " version " " $4
        next
    }
    !released { next }
    /^- / { flush(); item = substr($0, 3); next }
    /^  +[^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
    { flush() }
    END { flush() }
' "$changelog")
[[ -n "$entries" ]] || { echo "debian_changelog: no released version in $changelog" >&2; exit 1; }

text=$(
    first=1
    while read -r kind rest; do
        if [[ $kind == release ]]; then
            read -r version date <<<"$rest"
            [[ $first -eq 1 ]] || printf '\n -- %s  %s\n\n' "$maintainer" "$stamp"
            first=0
            stamp=$(LC_ALL=C date -u -R -d "$date")
            printf '%s (%s) unstable; urgency=medium\n\n' "$package" "$version"
        else
            # Markdown to plain text: code spans are quoted, links keep their text.
            plain=$(sed -e 's/`\([^`]*\)`/"\1"/g' -e 's/\[\([^]]*\)\]([^)]*)/\1/g' <<<"$rest")
            fold -s -w 74 <<<"$plain" | sed -e 's/ *$//' -e '1s/^/  * /' -e '2,$s/^/    /'
        fi
    done <<<"$entries"
    printf '\n -- %s  %s\n' "$maintainer" "$stamp"
)
printf '%s\n' "$text" | gzip -9 -n >"$out"
