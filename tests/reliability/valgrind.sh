#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Runs memcheck_run under valgrind's memcheck: fails on any memory error and on any block
# definitely lost, after the toolkit suppressions next to this script.
# Usage: valgrind.sh MEMCHECK_RUN
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/check.sh"
if [[ -n ${VELTO_SANITIZED_BUILD:-} ]]; then
    echo "SKIP: valgrind cannot run a program built with the sanitizers"
    exit 77
fi
require_tools valgrind
log=$(mktemp)
trap 'rm -f "$log"' EXIT

status=0
QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0 \
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --num-callers=40 --track-origins=yes \
    --suppressions="$here/toolkit.supp" --gen-suppressions=all --error-exitcode=3 \
    --log-file="$log" "$program" || status=$?

grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable' "$log" |
    sed 's/^==[0-9]*== *//'
if [[ $status -ne 0 ]]; then
    echo "valgrind: memcheck_run exited with $status; the full report:"
    cat "$log"
    exit 1
fi
echo "valgrind: no errors, nothing definitely lost"
