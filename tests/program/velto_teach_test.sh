#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# The real velto under openbox in an Xvfb of the test's own: what the window manager is told
# of the main window (a normal top-level window, modal to nothing, that cannot be maximized),
# a start without XDG_RUNTIME_DIR that prints and writes nothing, and the system menu's
# teaching items from the keyboard: "Trace Coupler Point" (T) and "Copy Picture" (P), whose
# clipboard holds the pose as velto-pose draws it at twice the drawing area's pixels, as PNG and
# as SVG.
# Usage: velto_teach_test.sh VELTO VELTO_POSE
set -euo pipefail
velto=$1
velto_pose=$2
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
source "$(dirname "$0")/../../scripts/lib/check.sh"
require_tools Xvfb xdotool xwininfo import convert compare identify openbox xprop xclip

xsession_start
work=$XSESSION_DIR
unset WAYLAND_DISPLAY XDG_RUNTIME_DIR
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
# Where the toolkit would put a runtime directory of its own: nothing may appear here.
export TMPDIR=$work/tmp
mkdir -p "$HOME" "$TMPDIR"
# Private, as root's home is: where no session's runtime directory exists, it stands in.
chmod 700 "$HOME"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
stop_all() {
    stop_pids "${velto_pid:-}" "$openbox_pid"
    xsession_stop
}
trap stop_all EXIT
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 10 "openbox to manage the screen" wm_up ||
    { echo "FAILED: openbox did not start"; cat "$work/openbox.log"; exit 1; }

QT_QPA_PLATFORM=xcb "$velto" >"$work/velto.log" 2>&1 &
velto_pid=$!
wid=$(wait_window Velto 20) || { echo "FAILED: no window titled Velto"; cat "$work/velto.log"; exit 1; }
window_geometry "$wid"
echo "window at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H"
# The drawing area, the picture's frame inside its lines: 14, 73 to 588, 406 of the client area
# in DejaVu Sans 8 pt (tests/app/window_picture.h derives it).
area_x=$((WIN_X + 14)) area_y=$((WIN_Y + 73)) area_w=574 area_h=333
area=("$area_x" "$area_y" "$area_w" "$area_h")

prop() { xprop -id "$wid" "$1"; }
normal_window() {
    local type
    type=$(prop _NET_WM_WINDOW_TYPE)
    echo "  $type"
    [[ $type == *"= _NET_WM_WINDOW_TYPE_NORMAL" ]]
}
modal_to_nothing() {
    local state
    state=$(prop _NET_WM_STATE)
    echo "  $state"
    [[ $state != *_NET_WM_STATE_MODAL* ]] && [[ $(prop WM_TRANSIENT_FOR) == *"not found"* ]]
}
allowed_actions() {
    local actions
    actions=$(prop _NET_WM_ALLOWED_ACTIONS)
    echo "  $actions"
    [[ $actions == *_NET_WM_ACTION_MOVE* && $actions == *_NET_WM_ACTION_CLOSE* &&
        $actions == *_NET_WM_ACTION_MINIMIZE* ]] || return 1
    [[ $actions != *_NET_WM_ACTION_MAXIMIZE* && $actions != *_NET_WM_ACTION_RESIZE* ]]
}
quiet_start() {
    # The window is up, so the start is over: it said nothing and left nothing behind.
    [[ ! -s $work/velto.log ]] || { sed 's/^/  velto: /' "$work/velto.log"; return 1; }
    [[ -z $(ls -A "$TMPDIR") ]] || { echo "  in TMPDIR: $(ls -A "$TMPDIR")"; return 1; }
}

# The drawing area as region_still last saw it settle under NAME.
settled() { echo "$work/$1-settled.png"; }
# True once the drawing area on the screen differs from the picture FILE.
area_differs_from() {
    screenshot "$work/now.png"
    region_differs "$1" "$work/now.png" "${area[@]}"
}
menu_closed() { ! popup_shown "$velto_pid"; }
focus_main() {
    # A click on an empty spot of the drawing area gives the window the keyboard; the pointer
    # then goes where it lights nothing up.
    xdotool mousemove $((area_x + 20)) $((area_y + 20)) click 1 mousemove 1270 1010
    wait_until 5 "the keyboard focus on the main window" has_focus "$wid"
}
menu_item() {  # KEY: the system menu by Shift+F10, then the item's letter
    focus_main || return 1
    xdotool key shift+F10
    wait_until 5 "the system menu" popup_shown "$velto_pid" || return 1
    xdotool key "$1"
    wait_until 5 "the system menu to close" menu_closed
}

trace_on_and_off() {
    region_still trace-before "${area[@]}" || return 1
    menu_item t || return 1
    wait_until 5 "the trace to be drawn" area_differs_from "$(settled trace-before)" ||
        { echo "  no trace drawn"; return 1; }
    region_still trace-on "${area[@]}" || { echo "  the trace does not stand still"; return 1; }
    menu_item t || return 1
    wait_until 5 "the trace to go" area_differs_from "$(settled trace-on)" ||
        { echo "  the trace stays"; return 1; }
    region_still trace-off "${area[@]}" || return 1
    ! region_differs "$(settled trace-before)" "$(settled trace-off)" "${area[@]}" ||
        { echo "  the picture is not as before"; return 1; }
}

clipboard_has() {  # TYPE
    xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx "$1"
}
copy_picture() {
    menu_item p || return 1
    wait_until 5 "an image/png on the clipboard" clipboard_has image/png || return 1
    clipboard_has image/svg+xml || { echo "  no image/svg+xml beside it"; return 1; }
    xclip -selection clipboard -t image/png -o >"$work/clipboard.png"
    xclip -selection clipboard -t image/svg+xml -o >"$work/clipboard.svg"
    # The window stands at its opening pose, ANGLE 90, LEN1 5, LEN2 20, the trace off.
    local size=$((area_w * 2))x$((area_h * 2)) got count
    "$velto_pose" --png "$work/pose.png" --svg "$work/pose.svg" --size "$size" 90 5 20
    got=$(identify -format '%wx%h' "$work/clipboard.png")
    [[ $got == "$size" ]] || { echo "  clipboard image $got, not $size"; return 1; }
    count=$(compare -metric AE "$work/clipboard.png" "$work/pose.png" null: 2>&1 || true)
    echo "  pixels differing from velto-pose's $size picture: ${count%% *}"
    [[ ${count%% *} == 0 ]] || return 1
    cmp -s "$work/clipboard.svg" "$work/pose.svg" || { echo "  the SVG is not velto-pose's"; return 1; }
}

check "the main window is a normal window (_NET_WM_WINDOW_TYPE)" normal_window
check "it is modal to nothing (no _NET_WM_STATE_MODAL, no WM_TRANSIENT_FOR)" modal_to_nothing
check "openbox lets it be moved, closed, minimized, not maximized or resized" allowed_actions
check "a start without XDG_RUNTIME_DIR prints nothing and writes nothing" quiet_start
check "Shift+F10 then t draws the trace, which stands; again, the picture is as before" \
    trace_on_and_off
check "Shift+F10 then p puts velto-pose's picture of the pose, twice the area, as PNG and SVG" \
    copy_picture

focus_main
xdotool key Escape
check "Esc ends the process" wait_exit "$velto_pid" 5
check_summary
