#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Compares the pictures of two velto-pose builds byte for byte: --png and --svg over sizes
# (the default, large, the smallest, odd ones), poses and --trace / --labels, and --gif at small
# sizes with and without them. Prints each file that differs, then the counts; exits 1 if any
# file differs or either build fails where the other does not.
# Usage: compare_pose_pictures.sh OLD_VELTO_POSE NEW_VELTO_POSE
set -euo pipefail
old=$1
new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
same=0
differ=0

compare() {  # compare NAME ARGS...: runs both builds with ARGS, {out} standing for the file stem
    local name=$1
    shift
    local a=() b=() arg
    for arg in "$@"; do
        a+=("${arg//\{out\}/$work/old-$name}")
        b+=("${arg//\{out\}/$work/new-$name}")
    done
    local old_status=0 new_status=0
    "$old" "${a[@]}" >/dev/null 2>&1 || old_status=$?
    "$new" "${b[@]}" >/dev/null 2>&1 || new_status=$?
    if ((old_status != new_status)); then
        echo "exit status differs ($old_status, $new_status): $*"
        differ=$((differ + 1))
        return
    fi
    local file
    for file in "$work"/old-"$name".*; do
        [[ -e $file ]] || continue
        local other=$work/new-${file#"$work"/old-}
        if cmp -s "$file" "$other"; then
            same=$((same + 1))
        else
            echo "differs: ${file##*.} of $*"
            differ=$((differ + 1))
        fi
    done
}

n=0
for size in "" 1600x1000 16x16 333x777 777x333 681x421 101x61 8192x64; do
    for flags in "" --trace --labels "--trace --labels"; do
        for pose in "0 1 20" "90 5 20" "207 10 25" "359 3 22" "720 10 20" "45 7 23"; do
            n=$((n + 1))
            # shellcheck disable=SC2086 # flags and pose are lists of words
            compare "p$n" --png "{out}.png" --svg "{out}.svg" ${size:+--size $size} $flags $pose
        done
    done
done
for size in 64x40 120x80 16x16; do
    for flags in "" "--trace --labels"; do
        for motion in "5 20" "--speed 300 10 25" "--speed 10 1 20"; do
            n=$((n + 1))
            # shellcheck disable=SC2086
            compare "g$n" --gif "{out}.gif" --size "$size" $flags $motion
        done
    done
done
echo "$same passed, $differ failed"
((differ == 0))
