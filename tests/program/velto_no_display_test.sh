#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# The real velto where no display of any kind can be reached: each case prints one line
# naming the problem on stderr, nothing on stdout, and ends with status 1 (never the
# toolkit's abort, 134).
set -euo pipefail
velto=$1
source "$(dirname "$0")/../../scripts/lib/check.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runtime=$work/runtime
mkdir -m 700 "$runtime"

# A display number no X server of this machine has.
free_display() {
    local n=4711
    while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
    echo ":$n"
}
nowhere=$(free_display)

# A Wayland socket left behind by a compositor that died: the file is there, nobody listens.
stale=velto-stale-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$stale --idle-time=0 \
    --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [[ -S $runtime/$stale ]] && break; sleep 0.1; done
kill -KILL "$weston_pid"
wait "$weston_pid" 2>/dev/null || true
[[ -S $runtime/$stale ]] || { echo "FAILED: weston left no socket"; cat "$work/weston.log"; exit 1; }

prefix="velto: cannot open a window: "
# name | environment (-u VAR to unset first, then VAR=value) | the line after the prefix
cases=(
    "nothing set|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|no display (set DISPLAY or WAYLAND_DISPLAY)"
    "an X display with no server|DISPLAY=$nowhere QT_QPA_PLATFORM=xcb|cannot connect to the X display \"$nowhere\""
    "the X display by default, no server|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$nowhere|cannot connect to the X display \"$nowhere\""
    "a Wayland socket name with no compositor|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=velto-none XDG_RUNTIME_DIR=$runtime|no Wayland compositor at \"$runtime/velto-none\""
    "a Wayland socket nobody listens on|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$stale XDG_RUNTIME_DIR=$runtime|no Wayland compositor at \"$runtime/$stale\""
    "Wayland without XDG_RUNTIME_DIR|-u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland|XDG_RUNTIME_DIR is not set (needed for Wayland)"
    "Wayland, then X11, neither there|QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=velto-none XDG_RUNTIME_DIR=$runtime DISPLAY=$nowhere|no Wayland compositor at \"$runtime/velto-none\"; cannot connect to the X display \"$nowhere\""
    "WAYLAND_DISPLAY and DISPLAY, neither there|-u QT_QPA_PLATFORM WAYLAND_DISPLAY=velto-none XDG_RUNTIME_DIR=$runtime DISPLAY=$nowhere|no Wayland compositor at \"$runtime/velto-none\"; cannot connect to the X display \"$nowhere\""
    "a platform plugin that is not installed|QT_QPA_PLATFORM=nonexistent DISPLAY=$nowhere|there is no platform plugin \"nonexistent\""
    "a platform plugin that finds no screen|QT_QPA_PLATFORM=linuxfb:fb=$work/no-fb0|the platform plugin \"linuxfb\" finds no screen"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name environment expected <<<"$entry"
    read -r -a assignments <<<"$environment"
    status=0
    env "${assignments[@]}" timeout 20 "$velto" >"$work/out" 2>"$work/err" || status=$?
    says_it() { [[ $(cat "$work/err") == "$prefix$expected" && ! -s $work/out ]]; }
    check "$name: exit status 1" test "$status" -eq 1
    check "$name: one line naming it" says_it
    says_it || { echo "  stderr:"; sed 's/^/    /' "$work/err"; }
done

check_summary
