# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# A tiny test harness for shell tests. Source this file.
#   check NAME COMMAND...   runs COMMAND, prints "ok: NAME" or "FAILED: NAME"
#   check_summary           prints "N passed, N failed" and fails if anything failed

CHECK_PASSES=0
CHECK_FAILURES=0

check() {
    local name=$1
    shift
    if "$@"; then
        echo "ok: $name"
        CHECK_PASSES=$((CHECK_PASSES + 1))
    else
        echo "FAILED: $name"
        CHECK_FAILURES=$((CHECK_FAILURES + 1))
    fi
}

check_summary() {
    echo "$CHECK_PASSES passed, $CHECK_FAILURES failed"
    [[ $CHECK_FAILURES -eq 0 ]]
}
