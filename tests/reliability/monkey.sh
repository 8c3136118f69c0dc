#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# A monkey for the real velto under its own Xvfb: random clicks and drags on the sliders, the
# buttons Start and Stop and the drawing area, arrow, Page, Home, End and Tab keys, and the
# About box opened from the system menu and closed, from a fixed seed. Never one of the ways
# out: no click on Quit or outside the window, no right-click (the system menu holds Close),
# and no Enter, Space or Esc, except Esc while the About box is seen open. Afterwards velto
# must be alive, must still animate after a click on Start, and must end on Esc with status 0.
# Usage: monkey.sh VELTO [EVENTS]     MONKEY_SEED=N picks the sequence (printed at the start).
set -euo pipefail
velto=$1
events=${2:-5000}
seed=${MONKEY_SEED:-20260611}
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
require_tools Xvfb xdotool xwininfo import convert compare

echo "monkey: seed $seed, $events events (MONKEY_SEED=$seed repeats this run)"
RANDOM=$seed

xsession_start
work=$XSESSION_DIR
unset WAYLAND_DISPLAY
QT_QPA_PLATFORM=xcb "$velto" >"$work/velto.log" 2>&1 &
pid=$!

fail() {
    echo "FAILED: $*"
    echo "monkey: seed $seed; the batch before: ${previous_text:-none}"
    echo "monkey: the last batch: ${batch_text:-none}"
    if ! kill -0 "$pid" 2>/dev/null; then
        local status=0
        wait "$pid" || status=$?
        echo "monkey: velto's exit status: $status"
    fi
    echo "--- velto's output:"
    cat "$work/velto.log"
    kill "$pid" 2>/dev/null || true
    exit 1
}

wid=$(wait_window Velto 30) || fail "no window titled Velto"
window_geometry "$wid"
echo "monkey: window at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H"

# Dialog units of the main template (402 x 258) to screen pixels.
sx() { echo $((WIN_X + ($1 * WIN_W + 201) / 402)); }
sy() { echo $((WIN_Y + ($1 * WIN_H + 129) / 258)); }
# A rectangle in dialog units (x y w h) as screen pixels "left top right bottom".
rect_px() { echo "$(sx $1) $(sy $2) $(sx $(($1 + $3))) $(sy $(($2 + $4)))"; }

# Controls from the template, in pixels; the points below are picked without subshells, as
# thousands of events would otherwise spend their time forking.
read -r -a start <<<"$(rect_px 20 15 50 14)"
read -r -a stop <<<"$(rect_px 80 15 50 14)"
sliders=("$(rect_px 360 20 15 115)" "$(rect_px 180 15 100 20)" "$(rect_px 371 155 17 76)"
    "$(rect_px 348 155 17 76)")
slider_names=(Angle Speed "Len 2" "Len 1")
read -r -a quit <<<"$(rect_px 345 235 50 14)"
# The drawing area: the client area less 5 left, 70 top, 100 right, 5 bottom.
area=($((WIN_X + 5)) $((WIN_Y + 70)) $((WIN_X + WIN_W - 100)) $((WIN_Y + WIN_H - 5)))
client=($WIN_X $WIN_Y $((WIN_X + WIN_W)) $((WIN_Y + WIN_H)))

# Sets X Y to a random point inside a pixel rectangle "left top right bottom", 2 pixels in.
pick() {
    X=$(($1 + 2 + RANDOM % ($3 - $1 - 4)))
    Y=$(($2 + 2 + RANDOM % ($4 - $2 - 4)))
}
# Sets X Y to a drag's end: anywhere in the client area but on Quit or within 4 pixels of it.
pick_drag_end() {
    while :; do
        pick "${client[@]}"
        ((X >= quit[0] - 4 && X <= quit[2] + 4 && Y >= quit[1] - 4 && Y <= quit[3] + 4)) || break
    done
}

# A click is a press and a release: xdotool's own click waits 100 ms after each.
keys=(Left Right Up Down Left Right Up Down Prior Next Home End Tab shift+Tab)
batch=()
batch_text=""
previous_text=""
add() {  # add DESCRIPTION XDOTOOL-ARGS...
    batch_text+="$1; "
    shift
    batch+=("$@")
}
flush() {
    if ((${#batch[@]} > 0)); then
        xdotool "${batch[@]}"
        sleep 0.02
    fi
    batch=()
    kill -0 "$pid" 2>/dev/null || fail "velto died"
    [[ -z $(others) ]] || fail "a window opened that the monkey did not ask for"
    previous_text=$batch_text
    batch_text=""
}

# True when a visible window is named exactly $1 (xdotool's search ignores case, and the
# system menu's window is named "velto").
visible() {
    local w
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1" ]] && return 0
    done
    return 1
}
wait_for() {  # wait_for NAME SECS: true once a visible window is so named
    local deadline=$((SECONDS + $2))
    while ((SECONDS < deadline)); do
        visible "$1" && return 0
        sleep 0.05
    done
    return 1
}
wait_gone() {
    local deadline=$((SECONDS + $2))
    while ((SECONDS < deadline)); do
        visible "$1" || return 0
        sleep 0.05
    done
    return 1
}

# An empty spot of the drawing area, far from the system menu at the window's top left.
empty_x=$((area[2] - 10))
empty_y=$((area[3] - 10))

# The program's visible windows other than the main one: the system menu's popup or the About
# box, by process id, so that a window is seen whatever it is named when it maps.
# Windows of velto's other than the main one; the sliders' value tips (tooltip windows), which
# come and go with the keys and drags, are not among them.
others() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$wid" || true); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP ||
            echo "$id"
    done
}
wait_others() {  # wait_others SECS: true once another window is up
    local deadline=$((SECONDS + $1))
    while ((SECONDS < deadline)); do
        [[ -n $(others) ]] && return 0
        sleep 0.05
    done
    return 1
}
wait_no_others() {
    local deadline=$((SECONDS + $1))
    while ((SECONDS < deadline)); do
        [[ -z $(others) ]] && return 0
        sleep 0.05
    done
    return 1
}

abouts=0
late_menus=0
# Closes whatever else is up (the menu, if "a" went astray or it came late) with a click far
# from the menu, which opens at the window's top left; fails if that does not close it.
close_others() {
    if [[ -n $(others) ]]; then
        xdotool mousemove "$empty_x" "$empty_y" click 1
        batch_text+="a click closed what was left open; "
    fi
    wait_no_others 5 || fail "a menu or box stayed open"
}
about() {
    flush
    xdotool key alt+space
    if ! wait_others 5; then
        # The key may still be on its way: give the menu time to come, then close it.
        batch_text="Alt+Space opened no menu in 5 s; "
        if wait_others 5; then
            late_menus=$((late_menus + 1))
            batch_text+="it came later; "
        fi
        close_others
        return 0
    fi
    # The menu is up: "a" chooses About Velto.
    xdotool key a
    if wait_for "About Velto" 10; then
        xdotool key Escape
        wait_gone "About Velto" 10 || fail "Esc did not close the About box"
        abouts=$((abouts + 1))
        batch_text="About box opened and closed; "
    fi
    close_others
}

# The keyboard reaches the window once it has the focus: a click on an empty spot gives it.
xdotool mousemove "$empty_x" "$empty_y" click 1
wait_until 5 "the keyboard focus on the window" has_focus "$wid" || fail "the window takes no focus"

for ((i = 1; i <= events; i++)); do
    r=$((RANDOM % 1000))
    if ((r < 6)); then
        about
    elif ((r < 70)); then
        pick "${start[@]}"
        add "Start" mousemove $X $Y mousedown 1 mouseup 1
    elif ((r < 130)); then
        pick "${stop[@]}"
        add "Stop" mousemove $X $Y mousedown 1 mouseup 1
    elif ((r < 300)); then
        n=$((RANDOM % 4))
        pick ${sliders[n]}
        add "click ${slider_names[n]}" mousemove $X $Y mousedown 1 mouseup 1
    elif ((r < 450)); then
        n=$((RANDOM % 4))
        pick ${sliders[n]}
        x=$X y=$Y
        pick_drag_end
        add "drag ${slider_names[n]} to $X,$Y" mousemove $x $y mousedown 1 \
            mousemove $(((x + X) / 2)) $(((y + Y) / 2)) mousemove $X $Y mouseup 1
    elif ((r < 530)); then
        pick "${area[@]}"
        add "click area" mousemove $X $Y mousedown 1 mouseup 1
    elif ((r < 570)); then
        pick "${area[@]}"
        x=$X y=$Y
        pick_drag_end
        add "drag area to $X,$Y" mousemove $x $y mousedown 1 mousemove $X $Y mouseup 1
    else
        k=${keys[RANDOM % ${#keys[@]}]}
        add "key $k" key --delay 2 "$k"
    fi
    ((i % 25 == 0)) && flush
    ((i % 1000 == 0)) && echo "monkey: $i events, About box $abouts times"
done
flush
echo "monkey: $events events done, the About box opened and closed $abouts times," \
    "$late_menus menus late"

check "velto is alive" kill -0 "$pid"
check "no About box is left open" wait_gone "About Velto" 5
check "the window is still there" visible Velto

# Fastest speed (a click on the Speed slider gives it the focus, End puts it at 300), then a
# click on Start: the picture must move.
pick ${sliders[1]}
xdotool mousemove $X $Y click 1 key End
pick "${start[@]}"
xdotool mousemove $X $Y click 1
check "the picture moves after Start" \
    region_moving after "${area[0]}" "${area[1]}" $((area[2] - area[0])) $((area[3] - area[1]))

xdotool mousemove "$empty_x" "$empty_y" click 1 key Escape
check "Esc ends velto" wait_exit "$pid" 10
kill "$pid" 2>/dev/null || true
check "velto ends with status 0" test "${EXIT_STATUS:-none}" = 0
if grep -qE 'ERROR: AddressSanitizer|runtime error:|LeakSanitizer' "$work/velto.log"; then
    check "no sanitizer report" false
    cat "$work/velto.log"
fi

echo "monkey: seed $seed, $events events"
check_summary
