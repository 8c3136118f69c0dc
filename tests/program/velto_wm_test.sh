#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# The real velto under a real window manager: openbox (its own default configuration) in an
# Xvfb of the test's own. What openbox is told (title, icon, size hints, transient-for), the
# About box through the keys that are left when openbox takes Alt+Space, its modality, and
# the picture after minimize/restore and after another window was dragged across it.
# Usage: velto_wm_test.sh VELTO ICON_DIR   (ICON_DIR holds 16x16/velto.png, 32x32/velto.png)
set -euo pipefail
velto=$1
icons=$2
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
require_tools Xvfb xdotool xwininfo import convert compare openbox xterm xprop

xsession_start
work=$XSESSION_DIR
unset WAYLAND_DISPLAY
# openbox reads no configuration of this machine's user.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
stop_all() {
    stop_pids "${velto_pid:-}" "${xterm_pid:-}" "$openbox_pid"
    xsession_stop
}
trap stop_all EXIT
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 10 "openbox" wm_up || { cat "$work/openbox.log"; xsession_fail "openbox did not start"; }

QT_QPA_PLATFORM=xcb "$velto" >"$work/velto.log" 2>&1 &
velto_pid=$!
wid=$(wait_window Velto 20) || { echo "FAILED: no window titled Velto"; cat "$work/velto.log"; exit 1; }
locate_main() {  # openbox may move the window (asked for another size, say)
    window_geometry "$wid"
    main_x=$WIN_X main_y=$WIN_Y main_w=$WIN_W main_h=$WIN_H
    picture=("$(du_x 9)" "$main_y" $((($(du_x 335) - $(du_x 9)))) $((($(du_y 249) - main_y))))
}
window_geometry "$wid"
main_w=$WIN_W main_h=$WIN_H
echo "window at $WIN_X,$WIN_Y size ${main_w}x$main_h"
# Dialog base units from the client size (402 × 258 dialog units), for finding controls.
base_x=$(((main_w * 4 + 201) / 402))
base_y=$(((main_h * 8 + 129) / 258))
du_x() { echo $((main_x + ($1 * base_x + 2) / 4)); }
du_y() { echo $((main_y + ($1 * base_y + 4) / 8)); }
# The picture: inside the frame (7, 40, 330 × 211 dialog units) and the support above it.
locate_main
shot() { screenshot "$work/$1.png"; }
same_picture() { ! region_differs "$work/$1.png" "$work/$2.png" "${picture[@]}"; }
# The picture, screenshot again until it is the one taken as NAME (what a repaint brings).
becomes_picture() {  # NAME AGAIN
    shot_again() { shot "$2" && same_picture "$1" "$2"; }
    wait_until 5 "the picture of $1 back" shot_again "$1" "$2"
}
focus_main() {
    locate_main
    # A click on an empty spot of the window (inside the frame) focuses it; the pointer then
    # goes where it lights nothing up.
    xdotool mousemove "$(du_x 20)" "$(du_y 60)" click 1 mousemove 1270 1010
    wait_until 5 "the keyboard focus on the main window" has_focus "$wid"
}
about_shown() { window_titled "About Velto"; }
about_gone() { ! about_shown >/dev/null; }
close_about() {
    # A click on the box (its left margin, under the icon) gives it the keyboard.
    window_geometry "$about"
    xdotool mousemove $((WIN_X + 4)) $((WIN_Y + WIN_H - 4)) click 1 mousemove 1270 1010
    wait_until 5 "the keyboard focus on the About box" has_focus "$about" || return 1
    xdotool key Escape
    wait_until 5 "the About box to close" about_gone
}
moving() { locate_main && region_moving "$1" "${picture[@]}"; }
still() { locate_main && region_still "$1" "${picture[@]}"; }
click_du() { xdotool mousemove "$(du_x "$1")" "$(du_y "$2")" click 1 mousemove 1270 1010; }

title_is_velto() {
    [[ $(xprop -id "$wid" -notype _NET_WM_NAME) == '_NET_WM_NAME = "Velto"' ]]
}

# _NET_WM_ICON holds width, height and then ARGB pixels, for each size; the 32 × 32 one and
# every other size there is a picture of must be the program's icon.
icon_is_the_programs() {
    local numbers sizes=0 compared=0
    numbers=$(xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/,//g')
    [[ -n $numbers && $numbers != *"not found"* ]] || return 1
    set -- $numbers
    while (($# >= 2)); do
        local w=$1 h=$2
        shift 2
        local count=$((w * h))
        (($# >= count)) || return 1
        local have=("${@:1:count}")
        shift "$count"
        sizes=$((sizes + 1))
        local png="$icons/${w}x$h/velto.png"
        [[ -f $png ]] || continue
        # Transparent pixels match on alpha alone; the rest on every channel.
        convert "$png" -depth 8 rgba:- | od -An -v -tu1 |
            awk -v have="${have[*]}" '
                BEGIN { n = split(have, h, " ") }
                { for (i = 1; i <= NF; i++) v[++k] = $i }
                END {
                    if (k != 4 * n) exit 1
                    for (p = 0; p < n; p++) {
                        x = h[p + 1]; a = int(x / 16777216); r = int(x / 65536) % 256
                        g = int(x / 256) % 256; b = x % 256
                        if (a != v[4 * p + 4]) exit 1
                        if (a > 0 && (r != v[4 * p + 1] || g != v[4 * p + 2] || b != v[4 * p + 3])) exit 1
                    }
                }' || return 1
        compared=$((compared + 1))
        [[ $w == 32 ]] && local has32=yes
    done
    echo "  _NET_WM_ICON: $sizes sizes, $compared compared with the program's pictures"
    [[ ${has32:-} == yes ]]
}

fixed_size() {
    local hints
    hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
    grep -q "minimum size: $main_w by $main_h" <<<"$hints" &&
        grep -q "maximum size: $main_w by $main_h" <<<"$hints" || { echo "$hints"; return 1; }
    # openbox holds the window to that size when asked for another.
    xdotool windowsize "$wid" $((main_w + 150)) $((main_h + 100))
    # Nothing to wait for when openbox refuses: the size is watched for a while instead.
    holds_size() { window_geometry "$wid" && [[ $WIN_W == "$main_w" && $WIN_H == "$main_h" ]]; }
    holds_for 0.6 holds_size || { echo "  resized to ${WIN_W}x$WIN_H"; return 1; }
}

about_from_key() {  # KEY: opens the system menu; "a" chooses About Velto...
    focus_main || return 1
    xdotool key "$1"
    wait_until 5 "the system menu" popup_shown "$velto_pid" || return 1
    xdotool key a
    about=$(wait_window "About Velto" 5)
}
about_by_shift_f10() { about_from_key shift+F10 && close_about; }
about_by_menu_key() { about_from_key Menu; }

about_transient_for_main() {
    local value
    value=$(xprop -id "$about" WM_TRANSIENT_FOR)
    [[ $value == *"window id # $(printf '0x%x' "$wid")" ]]
}

about_centred_on_main() {
    locate_main
    window_geometry "$about"
    local dx=$((WIN_X + WIN_W / 2 - main_x - main_w / 2))
    local dy=$((WIN_Y + WIN_H / 2 - main_y - main_h / 2))
    echo "  About box centre off the window's by $dx,$dy"
    ((dx * dx <= 9 && dy * dy <= 9))
}

about_blocks_main() {
    # Start's place first without the box: a click there sets the mechanism turning and one
    # on Stop's halts it, so the clicks below land on the buttons.
    close_about || { echo "  the About box stays"; return 1; }
    focus_main || return 1
    locate_main
    click_du 45 22
    moving start-unblocked || { echo "  a click on Start's place does not start the mechanism"; return 1; }
    click_du 105 22
    still stop-unblocked || { echo "  a click on Stop's place does not stop the mechanism"; return 1; }
    # The keyboard focus back on Quit, outside the picture, where the checks after these
    # expect it (Stop, Start, Angle, Quit).
    xdotool key shift+Tab shift+Tab shift+Tab
    # With the box open, clicks on Start and on Quit reach nothing behind it. The Quit click
    # would end velto, the Start click set the mechanism turning.
    about_from_key Menu || { echo "  the About box does not open again"; return 1; }
    locate_main
    click_du 45 22
    click_du 370 242
    kill -0 "$velto_pid" || { echo "  velto ended"; return 1; }
    about_shown >/dev/null || { echo "  the About box went"; return 1; }
    close_about || { echo "  the About box stays"; return 1; }
    focus_main || return 1
    still blocked
}

unmapped() { xwininfo -id "$wid" | grep -q 'IsUnMapped'; }
minimize_restore_same_picture() {
    locate_main
    shot before-minimize
    xdotool windowminimize --sync "$wid"
    wait_until 5 "the window to be unmapped" unmapped || return 1
    xdotool windowactivate --sync "$wid"
    becomes_picture before-minimize restored
}

xterm_dragged_across_leaves_picture_whole() {
    locate_main
    shot before-xterm
    # Beside the window to start with (partly off the screen).
    xterm -T velto-cover -geometry 80x24+$((main_x + main_w + 20))+0 -e sleep 60 &
    xterm_pid=$!
    local xt
    xt=$(wait_window velto-cover 20) || return 1
    # openbox has framed it once it says how wide the frame is.
    framed() { xprop -id "$xt" _NET_FRAME_EXTENTS | grep -q ' = '; }
    wait_until 5 "openbox's frame round the xterm" framed || return 1
    window_geometry "$xt"
    # Grab its title bar and drag it over the picture, then away.
    local gx=$((WIN_X + 60)) gy=$((WIN_Y - 8))
    local over_x=$((main_x + 60)) over_y=$((main_y + 20))
    over_picture() {
        window_geometry "$xt"
        ((WIN_X < main_x + main_w / 2 && WIN_Y < main_y + main_h / 2))
    }
    beside() { window_geometry "$xt" && ((WIN_X >= main_x + main_w)); }
    xdotool mousemove "$gx" "$gy" mousedown 1
    local i covered=yes
    for i in $(seq 1 10); do
        xdotool mousemove $((gx + (over_x - gx) * i / 10)) $((gy + (over_y - gy) * i / 10))
    done
    wait_until 5 "the xterm over the picture" over_picture || covered=no
    for i in $(seq 1 10); do
        xdotool mousemove $((over_x + (gx - over_x) * i / 10)) $((over_y + (gy - over_y) * i / 10))
    done
    xdotool mouseup 1 mousemove 1270 1010
    wait_until 5 "the xterm back beside the window" beside || return 1
    echo "  xterm over the window: $covered; left at $WIN_X,$WIN_Y"
    [[ $covered == yes ]] || return 1
    becomes_picture before-xterm after-xterm
}

# name | check; in this order (the About box checks need the box the Menu key opened).
wm_checks=(
    "the title openbox shows is Velto|title_is_velto"
    "_NET_WM_ICON holds the program's icon|icon_is_the_programs"
    "WM_NORMAL_HINTS min = max = the window's size, which openbox keeps|fixed_size"
    "Shift+F10 then a opens About Velto (openbox has Alt+Space)|about_by_shift_f10"
    "the Menu key then a opens About Velto|about_by_menu_key"
    "the About box is WM_TRANSIENT_FOR the main window|about_transient_for_main"
    "the About box is centred on the main window|about_centred_on_main"
    "the About box blocks input to the main window|about_blocks_main"
    "minimize then restore shows the same picture|minimize_restore_same_picture"
    "an xterm dragged over the picture and away leaves it whole|xterm_dragged_across_leaves_picture_whole"
)
for entry in "${wm_checks[@]}"; do
    check "${entry%%|*}" "${entry##*|}"
done

focus_main
xdotool key Escape
check "Esc on the main window ends the process" wait_exit "$velto_pid" 5
check_summary
