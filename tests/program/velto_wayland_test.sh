#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# The real velto on Wayland: a weston of the test's own (its own XDG_RUNTIME_DIR and socket
# name), velto with QT_QPA_PLATFORM=wayland and no X display. Weston logs the Wayland
# requests (--logger-scopes=proto) and, started with --debug, lets weston-screenshooter take
# its output: the window is a fixed-size toplevel titled Velto whose picture is on the
# output. A headless weston has no seat, so no key can reach velto there and it is ended with
# SIGTERM; weston's X11 back end, on an Xvfb of the test's own, has a keyboard, and Esc sent
# to weston's window reaches velto, which quits.
set -euo pipefail
velto=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
require_tools weston weston-screenshooter convert Xvfb xdotool xwininfo timeout

work=$(mktemp -d)
weston_pid=""
velto_pid=""
stop_weston() {
    stop_pids "$velto_pid" "$weston_pid"
    velto_pid=""
    weston_pid=""
}
stop_all() {
    stop_weston
    xsession_stop
    rm -rf "$work"
}
trap stop_all EXIT
unset DISPLAY

# The number of pure black pixels on weston's output (velto's picture is drawn in black).
black_pixels() {
    rm -f "$run"/wayland-screenshot-*.png
    (cd "$run" && timeout 10 weston-screenshooter) >/dev/null 2>&1 || return 1
    local shot
    shot=$(ls "$run"/wayland-screenshot-*.png 2>/dev/null | head -1)
    [[ -n $shot ]] || return 1
    convert "$shot" -fill white +opaque black -fill black -opaque black -format '%[fx:int(w*h*(1-mean))]' info:
}
# Requests of the client that made the toplevel titled Velto.
client_requests() {
    local client
    client=$(awk '/rq xdg_toplevel@[0-9]+\.set_title\("Velto"\)/ {print $4; exit}' "$run/weston.log")
    [[ -n $client ]] && grep -F "client $client rq " "$run/weston.log"
}
shown() {  # the surface took a configure and committed a buffer after it
    client_requests | awk '/ack_configure/ {acked = 1} acked && /\.attach\(wl_buffer@/ {attached = 1}
        attached && /\.commit\(\)/ {found = 1} END {exit !found}'
}
toplevel_titled_velto() { [[ $(client_requests) == *'set_title("Velto")'* ]]; }
fixed_size() {
    local min max
    min=$(client_requests | grep -o 'set_min_size([0-9]*, [0-9]*)' | tail -1 | grep -o '[0-9]*, [0-9]*')
    max=$(client_requests | grep -o 'set_max_size([0-9]*, [0-9]*)' | tail -1 | grep -o '[0-9]*, [0-9]*')
    echo "  min size $min, max size $max"
    [[ -n $min && $min == "$max" && $min != "0, 0" ]]
}
picture_on_output() {
    black_after=$(black_pixels) || return 1
    ((black_after > black_before + 2000))
}
picture_comes_on_output() {
    wait_until 5 "velto's picture on weston's output" picture_on_output || true
    echo "  pure black pixels on the output: $black_before before velto, ${black_after:-?} with it"
    picture_on_output
}
# weston's own output (its panel and background) drawn: two screenshots in a row agree.
output_settled() {
    local previous=${black_before:-}
    black_before=$(black_pixels) || return 1
    [[ $black_before == "$previous" ]]
}
quiet() { [[ ! -s $run/velto.err ]] || { cat "$run/velto.err"; return 1; }; }

# Ends velto as the back end allows; the status it must end with.
end_by_sigterm() {
    kill -TERM "$velto_pid"
    expected_status=143
}
end_by_escape() {
    local window
    window=$(DISPLAY=$weston_display xwininfo -root -tree | awk '/"Weston Compositor/ {print $1; exit}')
    [[ -n $window ]] || { echo "  weston's X window not found"; return 1; }
    DISPLAY=$weston_display xdotool key --window "$window" Escape 2>/dev/null
    expected_status=0
}

# back end | weston's options for it | how velto is ended
backends=(
    "headless|--backend=headless-backend.so|end_by_sigterm"
    "X11 on Xvfb|--backend=x11-backend.so|end_by_escape"
)
for entry in "${backends[@]}"; do
    IFS='|' read -r backend options ending <<<"$entry"
    run=$work/${backend%% *}
    export XDG_RUNTIME_DIR=$run/runtime
    mkdir -p "$run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    if [[ $backend != headless ]]; then
        xsession_start
        weston_display=$DISPLAY
        unset DISPLAY
    fi
    socket="velto-test-$$"
    # shellcheck disable=SC2086
    (cd "$run" && exec env ${weston_display:+DISPLAY=$weston_display} weston $options \
        --use-pixman --width=1024 --height=768 --socket="$socket" --idle-time=0 --no-config \
        --debug --logger-scopes=log,proto --log="$run/weston.log" >"$run/weston.out" 2>&1) &
    weston_pid=$!
    listening() { [[ -S $XDG_RUNTIME_DIR/$socket ]]; }
    if ! wait_until 10 "weston's socket" listening; then
        check "$backend: weston starts" false
        cat "$run/weston.out"
        stop_weston
        continue
    fi
    export WAYLAND_DISPLAY=$socket

    black_before=""
    wait_until 10 "weston's output drawn" output_settled || black_before=""
    check "$backend: weston's output can be taken" test -n "$black_before"

    QT_QPA_PLATFORM=wayland "$velto" >"$run/velto.out" 2>"$run/velto.err" &
    velto_pid=$!
    wait_until 10 "velto's surface shown" shown || true

    wayland_checks=(
        "velto makes a toplevel titled Velto|toplevel_titled_velto"
        "it takes a configure and commits a buffer|shown"
        "its size is fixed (min = max)|fixed_size"
        "its picture is on weston's output|picture_comes_on_output"
        "velto is still running|kill -0 $velto_pid"
        "nothing on stderr (no toolkit messages)|quiet"
    )
    for check_entry in "${wayland_checks[@]}"; do
        # shellcheck disable=SC2086
        check "$backend: ${check_entry%%|*}" ${check_entry##*|}
    done

    expected_status=""
    "$ending" || true
    if [[ -n $expected_status ]] && wait_exit "$velto_pid" 20; then
        status=$EXIT_STATUS
    else
        status="still running"
    fi
    check "$backend: velto ends ($ending) with status ${expected_status:-?} (got $status)" \
        test "$status" == "$expected_status"
    [[ $status == "$expected_status" ]] || sed 's/^/    /' "$run/velto.err" | head -40
    stop_weston
    unset WAYLAND_DISPLAY weston_display
done
check_summary
