#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# The real velto on Wayland: a headless weston of the test's own (its own XDG_RUNTIME_DIR and
# socket name), velto with QT_QPA_PLATFORM=wayland and no X display. Weston logs the Wayland
# requests (--logger-scopes=proto) and, started with --debug, lets weston-screenshooter take
# its output: the window is a fixed-size toplevel titled Velto whose picture is on the
# output. A headless weston has no seat, so no key can be sent: Esc is tested under X11
# (velto_window_test.sh), and here velto is ended with SIGTERM.
set -euo pipefail
velto=$1
source "$(dirname "$0")/../../scripts/lib/check.sh"

work=$(mktemp -d)
weston_pid=""
velto_pid=""
stop_all() {
    local pid
    for pid in $velto_pid $weston_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop_all EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="velto-test-$$"
(cd "$work" && exec weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
    --socket="$socket" --idle-time=0 --debug --logger-scopes=log,proto --log="$work/weston.log" \
    >"$work/weston.out" 2>&1) &
weston_pid=$!
for _ in $(seq 100); do [[ -S $XDG_RUNTIME_DIR/$socket ]] && break; sleep 0.1; done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || { echo "FAILED: weston did not start"; cat "$work/weston.out"; exit 1; }
export WAYLAND_DISPLAY=$socket
unset DISPLAY

# The number of pure black pixels on weston's output (velto's picture is drawn in black).
black_pixels() {
    rm -f "$work"/wayland-screenshot-*.png
    (cd "$work" && weston-screenshooter) >/dev/null 2>&1 || return 1
    local shot
    shot=$(ls "$work"/wayland-screenshot-*.png 2>/dev/null | head -1)
    [[ -n $shot ]] || return 1
    convert "$shot" -fill white +opaque black -fill black -opaque black -format '%[fx:int(w*h*(1-mean))]' info:
}
sleep 1  # the shell's panel and background
black_before=$(black_pixels) || black_before=""
check "weston's output can be taken" test -n "$black_before"

QT_QPA_PLATFORM=wayland "$velto" >"$work/velto.out" 2>"$work/velto.err" &
velto_pid=$!

# Requests of the client that made the toplevel titled Velto.
client_requests() {
    local client
    client=$(awk '/rq xdg_toplevel@[0-9]+\.set_title\("Velto"\)/ {print $4; exit}' "$work/weston.log")
    [[ -n $client ]] && grep -F "client $client rq " "$work/weston.log"
}
shown() {  # the surface took a configure and committed a buffer after it
    client_requests | awk '/ack_configure/ {acked = 1} acked && /\.attach\(wl_buffer@/ {attached = 1}
        attached && /\.commit\(\)/ {found = 1} END {exit !found}'
}
for _ in $(seq 100); do shown && break; sleep 0.1; done
sleep 0.5

toplevel_titled_velto() { client_requests | grep -q 'set_title("Velto")'; }
fixed_size() {
    local min max
    min=$(client_requests | grep -o 'set_min_size([0-9]*, [0-9]*)' | tail -1 | grep -o '[0-9]*, [0-9]*')
    max=$(client_requests | grep -o 'set_max_size([0-9]*, [0-9]*)' | tail -1 | grep -o '[0-9]*, [0-9]*')
    echo "  min size $min, max size $max"
    [[ -n $min && $min == "$max" && $min != "0, 0" ]]
}
picture_on_output() {
    local black_after
    black_after=$(black_pixels) || return 1
    echo "  pure black pixels on the output: $black_before before velto, $black_after with it"
    ((black_after > black_before + 2000))
}
quiet() { [[ ! -s $work/velto.err ]] || { cat "$work/velto.err"; return 1; }; }

wayland_checks=(
    "velto makes a toplevel titled Velto|toplevel_titled_velto"
    "it takes a configure and commits a buffer|shown"
    "its size is fixed (min = max)|fixed_size"
    "its picture is on weston's output|picture_on_output"
    "velto is still running|kill -0 $velto_pid"
    "nothing on stderr (no toolkit messages)|quiet"
)
for entry in "${wayland_checks[@]}"; do
    # shellcheck disable=SC2086
    check "${entry%%|*}" ${entry##*|}
done

kill -TERM "$velto_pid"
status=0
wait "$velto_pid" || status=$?
velto_pid=""
check "velto ends on SIGTERM (status 143), not an abort" test "$status" -eq 143
check_summary
