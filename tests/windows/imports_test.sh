#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# A Windows program of the build imports only the system DLLs it is allowed (static linking:
# no C++ runtime or pthread DLL to carry beside it), and is marked for ASLR and DEP.
# Usage: imports_test.sh OBJDUMP PROGRAM.exe ALLOWED_DLL...   (names compared without case)
set -euo pipefail
objdump=$1 program=$2
shift 2
command -v "$objdump" >/dev/null || { echo "skipped: no $objdump"; exit 77; }

headers=$("$objdump" -p "$program")
failures=0
while read -r dll; do
    allowed=false
    for name in "$@"; do
        [[ ${dll,,} == "${name,,}" ]] && allowed=true
    done
    $allowed || { echo "FAIL: ${program##*/} imports $dll"; failures=$((failures + 1)); }
done < <(sed -n 's/^\tDLL Name: //p' <<<"$headers")
for mark in DYNAMIC_BASE NX_COMPAT; do
    grep -q "^[[:space:]]*$mark\$" <<<"$headers" ||
        { echo "FAIL: ${program##*/} is not marked $mark"; failures=$((failures + 1)); }
done
((failures == 0)) || exit 1
echo "${program##*/}: imports $(sed -n 's/^\tDLL Name: //p' <<<"$headers" | tr '\n' ' ')"
