# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Sourced by the Windows tests' scripts, whose arguments start with the command that runs a
# Windows program (wine_run.sh --root DIR) and a "--".
# - wine_arguments "$@": sets wine_run (that command), wine_root (its DIR) and test_arguments
#   (what follows the "--").
# - wine_ready: makes the prefix and starts the run's wineserver and X server; ends the script
#   with wine_run.sh's status (77 without Wine) unless that is 0.
# - fail MESSAGE: says FAIL: MESSAGE and counts it in failures.

wine_arguments() {
    wine_run=()
    while [[ $# -gt 0 && $1 != -- ]]; do
        wine_run+=("$1")
        shift
    done
    shift
    wine_root=${wine_run[2]}
    test_arguments=("$@")
}

wine_ready() {
    local status=0
    "${wine_run[@]}" --setup || status=$?
    ((status == 0)) || exit $status
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
