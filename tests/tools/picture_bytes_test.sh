#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Fails when velto-pose's pictures are not the bytes they were: each line of picture_bytes.txt
# is the SHA-256 of one file and the arguments that write it ({out} its path). The SVG is the
# project's own writer's; the PNG and GIF bytes are also the toolkit's (Qt's rasteriser, libpng,
# zlib, giflib, libimagequant), so an upgrade of one of those may change them: compare such a
# change with scripts/compare_pose_pictures.sh and record the sums again with --record.
# Usage: picture_bytes_test.sh VELTO_POSE SUMS_FILE [--record]
set -euo pipefail
pose=$1
sums=$2
record=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
recorded=()
while read -r expected rest; do
    [[ -z $expected || $expected == \#* ]] && { recorded+=("$expected $rest"); continue; }
    read -r -a args <<<"${rest//\{out\}/$work/picture}"
    rm -f "$work"/picture
    if ! "$pose" "${args[@]}" >/dev/null 2>"$work/stderr"; then
        echo "velto-pose $rest failed: $(head -c 300 "$work/stderr")"
        failed=$((failed + 1))
        continue
    fi
    actual=$(sha256sum "$work/picture" | cut -d' ' -f1)
    recorded+=("$actual $rest")
    if [[ $actual == "$expected" ]]; then
        passed=$((passed + 1))
    else
        echo "not the bytes they were: velto-pose $rest (sha256 $actual, was $expected)"
        failed=$((failed + 1))
    fi
done <"$sums"
if [[ $record == --record ]]; then
    printf '%s\n' "${recorded[@]}" >"$sums"
    echo "recorded $sums"
    exit 0
fi
echo "$passed passed, $failed failed"
((failed == 0))
