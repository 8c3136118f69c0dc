#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# The real velto under its own Xvfb: the window's title, the pivots where the mapping puts
# them, Start and Stop from the keyboard, the About box from the system menu while the
# mechanism turns, and Esc ending the process.
set -euo pipefail
velto=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
require_tools Xvfb xdotool xwininfo import convert compare

xsession_start
work=$XSESSION_DIR
unset WAYLAND_DISPLAY
QT_QPA_PLATFORM=xcb "$velto" >"$work/velto.log" 2>&1 &
pid=$!

wid=$(wait_window Velto 20) || { echo "FAILED: no window titled Velto"; cat "$work/velto.log"; exit 1; }
check "the window is titled Velto" test -n "$wid"
window_geometry "$wid"
echo "window at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H"

# Logical (x, y) of MM_LOMETRIC at 96 dpi to screen pixels. In DejaVu Sans 8 pt the picture's
# frame holds 574 x 333 pixels inside its lines (14, 73 to 588, 406 of the client area), less
# than the picture's 587 x 372: it is fitted, at (331 x 254/96 - 8) / (983 - 8) = 0.8900 of its
# size, and centred with its logical origin at (-31, 429) (tests/app/window_picture.h derives
# both). The pivots' logical points at that scale: O (375, 375) x 0.89 = (333, 333), Q (825,
# 750) = (734, 667), T (1275, 225) = (1134, 200).
screen_x() { echo $((WIN_X - 31 + ($1 * 96 + 127) / 254)); }
screen_y() { echo $((WIN_Y + 429 - ($1 * 96 + 127) / 254)); }

shot() { screenshot "$work/$1.png"; }
is_black() { [[ $(pixel "$1" "$2" "$3") == "0,0,0" ]]; }
# A joint's dot (3 mm, 11 pixels across) centred on X,Y to a pixel: in the 15 x 15 pixels
# round it, the rows whose black run through X is 9 or more wide (the links and struts that
# leave the dot are 3 at most) have their middle within a pixel of Y, and the columns so
# tall through Y their middle within a pixel of X.
dot_centred() {  # FILE X Y
    local text
    text=$(convert "$1" -crop 15x15+$(($2 - 7))+$(($3 - 7)) +repage txt:- 2>&1) ||
        xsession_fail "convert cannot read round $2,$3 of $1: $text"
    awk -F'[,: ]+' '
        function run(horizontal, k,    i, n) {  # the black run through the middle
            n = 1
            for (i = 6; i >= 0 && (horizontal ? b[i, k] : b[k, i]); i--) n++
            for (i = 8; i < 15 && (horizontal ? b[i, k] : b[k, i]); i++) n++
            return (horizontal ? b[7, k] : b[k, 7]) ? n : 0
        }
        function middle(horizontal,    k, first, last) {
            first = -1
            for (k = 0; k < 15; k++) if (run(horizontal, k) >= 9) { if (first < 0) first = k; last = k }
            return first < 0 ? 99 : (first + last) / 2 - 7
        }
        NR > 1 { b[$1, $2] = ($0 ~ /#000000/) }
        END {
            dy = middle(1); dx = middle(0)
            printf "  dot at %d,%d: its centre off by %+.1f,%+.1f\n", X, Y, dx, dy
            exit !(dx * dx <= 1 && dy * dy <= 1)
        }' X="$2" Y="$3" <<<"$text"
}
# The three pivots' dots where the mapping puts them (once the window is painted).
pivots_drawn() {
    shot start
    is_black "$work/start.png" "$(screen_x 333)" "$(screen_y 333)" &&
        is_black "$work/start.png" "$(screen_x 734)" "$(screen_y 667)" &&
        is_black "$work/start.png" "$(screen_x 1134)" "$(screen_y 200)"
}
wait_until 5 "the pivots drawn" pivots_drawn || true
check "crank pivot dot" dot_centred "$work/start.png" "$(screen_x 333)" "$(screen_y 333)"
check "rocker pivot dot" dot_centred "$work/start.png" "$(screen_x 734)" "$(screen_y 667)"
check "follower pivot dot" dot_centred "$work/start.png" "$(screen_x 1134)" "$(screen_y 200)"

# The drawing area, where the picture moves: the frame's inside (x, y, width, height).
area=(14 73 574 333)
area_x=$((WIN_X + area[0]))
area_y=$((WIN_Y + area[1]))
picture=("$area_x" "$area_y" "${area[2]}" "${area[3]}")
moving() { region_moving "$1" "${picture[@]}"; }
still() { region_still "$1" "${picture[@]}"; }

# The keyboard reaches the window once it has the focus: a click on an empty spot gives it.
xdotool mousemove $((area_x + 20)) $((area_y + 20)) click 1
wait_until 5 "the keyboard focus on the window" has_focus "$wid" || true
check "the crank stands still until Start" still idle

# Focus starts on Quit; Tab to Angle, Tab to Start, Space presses it.
xdotool key Tab Tab space
check "Start sets the crank turning" moving running

# Tab to Stop, Space presses it.
xdotool key Tab space
check "Stop halts the crank" still stopped

# Start again, then open the About box from the system menu.
xdotool key shift+Tab space
check "Start again sets the crank turning" moving again
xdotool key alt+space
wait_until 5 "the system menu" popup_shown "$pid" || true
xdotool key a
about=$(wait_window "About Velto" 10) || about=""
check "Alt+Space then a opens About Velto" test -n "$about"
if [[ -n "$about" ]]; then
    main_cx=$((WIN_X + WIN_W / 2))
    main_cy=$((WIN_Y + WIN_H / 2))
    window_geometry "$about"
    near() { (($1 - $2 < 3 && $2 - $1 < 3)); }
    centred() { near $((WIN_X + WIN_W / 2)) "$main_cx" && near $((WIN_Y + WIN_H / 2)) "$main_cy"; }
    check "the box is centred over the window" centred
    window_geometry "$wid"
    check "the mechanism keeps turning behind the box" moving behind
    xdotool key Escape
    box_gone() { ! window_titled "About Velto" >/dev/null; }
    check "Esc closes the box" wait_until 5 "the box to close" box_gone
fi

xdotool key Escape
check "Esc on the main window ends the process" wait_exit "$pid" 5
kill "$pid" 2>/dev/null || true

check_summary
