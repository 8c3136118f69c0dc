#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# What velto leaves behind, and copies side by side. Runs the real velto under its own Xvfb
# with an empty HOME (every XDG_ directory pointed inside it), an empty runtime directory and
# an empty working directory, uses it (Start, Stop, the About box) and closes it: nothing may
# be written to any of them but the font library's cache, which is listed if it appears. Then
# two copies at once: Start in one moves only that one's picture, and each ends on its own Esc.
set -euo pipefail
velto=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
require_tools Xvfb xdotool xwininfo import convert compare

xsession_start
work=$XSESSION_DIR
unset WAYLAND_DISPLAY
root=$work/footprint
mkdir -p "$root/home" "$root/cwd" "$root/runtime"
chmod 700 "$root/runtime"
export HOME=$root/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
export XDG_DATA_HOME=$HOME/.local/share XDG_STATE_HOME=$HOME/.local/state
export XDG_RUNTIME_DIR=$root/runtime
unset XDG_CONFIG_DIRS XDG_DATA_DIRS

started=()
start_velto() {  # start_velto LOG: starts a copy in the empty working directory, sets PID
    (cd "$root/cwd" && exec env QT_QPA_PLATFORM=xcb "$velto") >"$1" 2>&1 &
    PID=$!
    started+=("$PID")
}
stop_all() {
    local p
    for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap 'stop_all; xsession_stop' EXIT

# The window of a given process, once it is visible.
window_of() {  # window_of PID
    shown_by() { xdotool search --all --onlyvisible --pid "$1" --name '^Velto$' 2>/dev/null | head -n 1 | grep .; }
    wait_until 20 "a window of process $1" shown_by "$1"
}
ends_on_esc() {  # ends_on_esc PID WINDOW: a click on an empty spot, Esc, and the process ends 0
    window_geometry "$2"
    xdotool mousemove $((WIN_X + WIN_W - 110)) $((WIN_Y + WIN_H - 15)) click 1 key Escape
    wait_exit "$1" 10 && [[ $EXIT_STATUS == 0 ]]
}
# Dialog units of the main template (402 x 258) to screen pixels, for the window last measured.
click_du() {
    xdotool mousemove $((WIN_X + ($1 * WIN_W + 201) / 402)) $((WIN_Y + ($2 * WIN_H + 129) / 258)) \
        click 1
}
click_start() { window_geometry "$1"; click_du 45 22; }
click_stop() { window_geometry "$1"; click_du 105 22; }
drawing_area() { window_geometry "$1" && area=($((WIN_X + 5)) $((WIN_Y + 70)) $((WIN_W - 105)) $((WIN_H - 75))); }
moving() { drawing_area "$1" && region_moving "$2" "${area[@]}"; }  # moving WINDOW NAME
still() { drawing_area "$1" && region_still "$2" "${area[@]}"; }

# One copy, used and closed.
start_velto "$work/one.log"
one=$PID
wid=$(window_of "$one") || { echo "FAILED: no window"; cat "$work/one.log"; exit 1; }
click_start "$wid"
check "the copy turns after Start" moving "$wid" one
xdotool key alt+space
wait_until 5 "the system menu" popup_shown "$one" || true
xdotool key a
about=$(wait_window "About Velto" 10) || about=""
check "the About box opens" test -n "$about"
about_gone() { ! window_titled "About Velto" >/dev/null; }
[[ -n "$about" ]] && xdotool key Escape && wait_until 5 "the About box to close" about_gone
click_stop "$wid"
check "the copy ends on Esc" ends_on_esc "$one" "$wid"

written() {  # every file and directory now in the three places, the font cache aside
    (cd "$root" && find home cwd runtime -mindepth 1 | grep -v '^home/\.cache$' |
        grep -v '^home/\.cache/fontconfig' || true)
}
fonts=$(cd "$root" && { find home/.cache/fontconfig -type f 2>/dev/null || true; } | wc -l)
echo "footprint: font cache files written: $fonts"
left=$(written)
[[ -n "$left" ]] && printf 'written:\n%s\n' "$left"
check "nothing is written to HOME, the runtime directory or the working directory" \
    test -z "$left"

# Two copies side by side: each moves on its own.
start_velto "$work/a.log"
a=$PID
wa=$(window_of "$a") || { echo "FAILED: no first window"; exit 1; }
xdotool windowmove --sync "$wa" 0 0
start_velto "$work/b.log"
b=$PID
wb=$(window_of "$b") || { echo "FAILED: no second window"; exit 1; }
xdotool windowmove --sync "$wb" 0 520
check "two copies have two windows" test "$wa" != "$wb"

click_start "$wa"
check "Start in the first turns the first" moving "$wa" a-run
check "the second stays still" still "$wb" b-idle
click_start "$wb"
click_stop "$wa"
check "Start in the second turns the second" moving "$wb" b-run
check "Stop in the first halts only the first" still "$wa" a-stopped
check "the first ends on its Esc" ends_on_esc "$a" "$wa"
check "the second lives on without the first" moving "$wb" b-alone
check "the second ends on its Esc" ends_on_esc "$b" "$wb"

left=$(written)
[[ -n "$left" ]] && printf 'written:\n%s\n' "$left"
check "two copies write nothing either" test -z "$left"

check_summary
