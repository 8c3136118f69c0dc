#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Runs a command as a Wayland client of a headless weston of its own (its own runtime directory
# and socket), then stops weston; the command's status is the script's.
# Usage: on_weston.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
source "$(dirname "$0")/../../scripts/lib/check.sh"
require_tools weston

work=$(mktemp -d)
weston_pid=""
stop_all() {
    stop_pids "$weston_pid"
    rm -rf "$work"
}
trap stop_all EXIT
unset DISPLAY
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="velto-app-test-$$"
weston --backend=headless-backend.so --use-pixman --socket="$socket" --idle-time=0 --no-config \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_until 10 "weston's socket" test -S "$XDG_RUNTIME_DIR/$socket" ||
    { echo "weston did not start"; cat "$work/weston.log"; exit 1; }
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
status=0
"$@" || status=$?
exit "$status"
