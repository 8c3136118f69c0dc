# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# A tiny test harness for shell tests. Source this file.
#   check NAME COMMAND...   runs COMMAND, prints "ok: NAME" or "FAILED: NAME"
#   check_summary           prints "N passed, N failed" and fails if anything failed
#   require_tools TOOL...   ends the test as skipped (status 77, CTest's SKIP_RETURN_CODE),
#                           naming every TOOL that is not installed
#   wait_until SECS WHAT COMMAND...  runs COMMAND every 0.1 s until it succeeds; false, and
#                           a line naming WHAT, when SECS seconds pass first
#   holds_for SECS COMMAND...  runs COMMAND again and again for SECS seconds (0.5 too): true
#                           when it never failed; for what must not happen, which nothing
#                           announces

CHECK_PASSES=${CHECK_PASSES:-0}
CHECK_FAILURES=${CHECK_FAILURES:-0}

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

require_tools() {
    local tool missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    ((${#missing[@]} == 0)) && return 0
    echo "SKIP: not installed: ${missing[*]} (scripts/deps.sh test installs them)"
    exit 77
}

wait_until() {
    local secs=$1 what=$2
    shift 2
    local deadline=$((SECONDS + secs))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            echo "  timed out after $secs s waiting for $what" >&2
            return 1
        fi
        sleep 0.1
    done
}

holds_for() {
    local span
    span=$(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }')
    shift
    local until=$((${EPOCHREALTIME//[.,]/} + span))
    while ((${EPOCHREALTIME//[.,]/} < until)); do
        "$@" || return 1
    done
}
