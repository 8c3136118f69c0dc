#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# The behaviour tests run on the test port alone: their program needs no Qt library and no
# xcb (its compile has no Qt include path, so a Qt header would not build). Skips (77) without
# objdump.
# Usage: no_toolkit_test.sh PROGRAM
set -euo pipefail
program=$1
if ! command -v objdump >/dev/null; then
    echo "skip: objdump is not installed (Debian: binutils)"
    exit 77
fi
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
echo "$program needs: $(echo $needed)"
if grep -Ei '^lib(qt|xcb)' <<<"$needed"; then
    echo "FAIL: the behaviour tests link a toolkit library (above)"
    exit 1
fi
