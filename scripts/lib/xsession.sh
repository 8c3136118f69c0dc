# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Shared helpers for driving the real program under its own Xvfb. Source this file.
# A helper whose tool fails (a screenshot that cannot be read, a window that is gone) ends
# the test with "FAILED: ..." and status 1: a broken tool never answers a question.
#   xsession_start            starts Xvfb on a free display (its screen XSESSION_SCREEN, by
#                             default 1280x1024x24), exports DISPLAY
#   xsession_stop             stops what xsession_start started (also on exit)
#   xsession_fail MESSAGE     ends the test: prints "FAILED: MESSAGE", exits with status 1
#   wait_window NAME [SECS]   prints the id of the first window titled exactly NAME
#   popup_shown PID           true while a popup of the process (a menu) is on the screen
#   has_focus ID              true while window ID has the keyboard focus
#   pointer_aside             moves the pointer to the screen's bottom right pixel, off the
#                             windows: Xvfb draws its cursor in software, so that drawing under
#                             it costs the server taking the cursor off and drawing it again
#   window_geometry ID        sets WIN_X WIN_Y WIN_W WIN_H (client area, root coordinates)
#   screenshot FILE           the whole screen into FILE (PNG)
#   pixel FILE X Y            prints the pixel as "R,G,B"
#   region_differs A B X Y W H  true when the two screenshots differ inside the region, false
#                             when they are the same there
#   region_moving NAME X Y W H  screenshots (NAME-*.png) until the region has changed twice:
#                             the picture moves; false, with a line, after 5 s without
#   region_still NAME X Y W H   screenshots until two in a row are the same inside the region
#                             (5 s at most), then for 0.6 s more (15 ticks of the mechanism):
#                             true when none of them differs from the settled picture
#   wait_exit PID [SECS]      waits for a child to end; sets EXIT_STATUS, false if it lives on
#   stop_pids PID...          ends each child (SIGTERM, SIGKILL if it lives on 5 s) and reaps
#                             it; empty arguments are skipped

source "$(dirname "${BASH_SOURCE[0]}")/check.sh"

XSESSION_PID=""
XSESSION_DIR=""

xsession_stop() {
    if [[ -n "$XSESSION_PID" ]]; then
        stop_pids "$XSESSION_PID"
        XSESSION_PID=""
    fi
    [[ -n "$XSESSION_DIR" ]] && rm -rf "$XSESSION_DIR"
    XSESSION_DIR=""
}

xsession_fail() {
    echo "FAILED: $*"
    exit 1
}

xsession_start() {
    XSESSION_DIR=$(mktemp -d)
    local fifo="$XSESSION_DIR/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${XSESSION_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$fifo" \
        >"$XSESSION_DIR/xvfb.log" 2>&1 &
    XSESSION_PID=$!
    local number
    if ! read -r -t 20 number <"$fifo"; then
        echo "xsession: Xvfb did not start" >&2
        cat "$XSESSION_DIR/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$number"
    # A caller's own clean-up (which then calls xsession_stop) is kept.
    [[ -n $(trap -p EXIT) ]] || trap xsession_stop EXIT
}

# The exact title of window ID is NAME; prints ID.
window_titled() {
    # xdotool matches names as case-insensitive patterns: keep the exact title only.
    local name=$1 id
    for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null || true); do
        if [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$name" ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

wait_window() {
    local name=$1 secs=${2:-20}
    wait_until "$secs" "a window titled \"$name\"" window_titled "$name"
}

# A popup is a window no window manager manages (override-redirect).
popup_shown() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}

has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }

pointer_aside() {
    local width height
    read -r width height < <(xdotool getdisplaygeometry) ||
        xsession_fail "xdotool cannot read the screen's size"
    xdotool mousemove "$((width - 1))" "$((height - 1))" || xsession_fail "xdotool cannot move the pointer"
}

window_geometry() {
    local info
    info=$(xwininfo -id "$1" 2>&1) || xsession_fail "xwininfo cannot read window $1: $info"
    WIN_X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    WIN_Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    WIN_W=$(awk '/Width:/ {print $2}' <<<"$info")
    WIN_H=$(awk '/Height:/ {print $2}' <<<"$info")
}

screenshot() {
    import -window root "$1" 2>"$1.err" || xsession_fail "import cannot take the screen: $(cat "$1.err")"
}

pixel() {
    local value
    value=$(convert "$1" -format \
        "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info: 2>&1) &&
        [[ $value =~ ^[0-9]+,[0-9]+,[0-9]+$ ]] || xsession_fail "convert cannot read pixel $2,$3 of $1: $value"
    echo "$value"
}

region_differs() {
    local a=$1 b=$2 w=$5 h=$6 geometry="$5x$6+$3+$4" file size count status=0
    local tmp=${XSESSION_DIR:?region_differs needs xsession_start}
    # Each crop must be the whole region: a region off the screen crops to less, or nothing.
    for file in "$a" "$b"; do
        size=$(convert "$file" -crop "$geometry" +repage -write "$tmp/region-${file##*/}" \
            -format '%wx%h' info: 2>&1) && [[ $size == "${w}x$h" ]] ||
            xsession_fail "convert cannot crop $geometry out of $file: $size"
    done
    # compare's status: 0 the same, 1 different, 2 trouble.
    count=$(compare -metric AE "$tmp/region-${a##*/}" "$tmp/region-${b##*/}" null: 2>&1) || status=$?
    ((status <= 1)) && [[ $count =~ ^[0-9] ]] ||
        xsession_fail "compare cannot compare $a with $b (status $status): $count"
    [[ ${count%% *} != 0 ]]
}

region_moving() {
    local name=$1 deadline=$((SECONDS + 5)) n=0 changes=0
    shift
    screenshot "$XSESSION_DIR/$name-0.png"
    while ((changes < 2)); do
        if ((SECONDS >= deadline)); then
            echo "  $name: the picture did not move within 5 s" >&2
            return 1
        fi
        n=$((n + 1))
        screenshot "$XSESSION_DIR/$name-$((n % 2)).png"
        if region_differs "$XSESSION_DIR/$name-$(((n + 1) % 2)).png" \
            "$XSESSION_DIR/$name-$((n % 2)).png" "$@"; then
            changes=$((changes + 1))
        fi
    done
}

region_still() {
    local name=$1 deadline=$((SECONDS + 5)) n=0
    shift
    local dir=$XSESSION_DIR
    screenshot "$dir/$name-0.png"
    while :; do
        n=$((n + 1))
        screenshot "$dir/$name-$((n % 2)).png"
        region_differs "$dir/$name-$(((n + 1) % 2)).png" "$dir/$name-$((n % 2)).png" "$@" || break
        if ((SECONDS >= deadline)); then
            echo "  $name: the picture was still changing after 5 s" >&2
            return 1
        fi
    done
    mv "$dir/$name-$((n % 2)).png" "$dir/$name-settled.png"
    still_settled() {  # NAME X Y W H
        screenshot "$XSESSION_DIR/$1-later.png"
        ! region_differs "$XSESSION_DIR/$1-settled.png" "$XSESSION_DIR/$1-later.png" "${@:2}"
    }
    holds_for 0.6 still_settled "$name" "$@" ||
        { echo "  $name: the picture moved again after it had settled" >&2; return 1; }
}

wait_exit() {
    local pid=$1 secs=${2:-10}
    local deadline=$((SECONDS + secs))
    while kill -0 "$pid" 2>/dev/null; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
    EXIT_STATUS=0
    wait "$pid" || EXIT_STATUS=$?
}

stop_pids() {
    local pid EXIT_STATUS  # the caller's EXIT_STATUS is kept
    for pid in "$@"; do
        [[ -n $pid ]] || continue
        kill "$pid" 2>/dev/null || true
        if ! wait_exit "$pid" 5; then
            echo "  process $pid lives on 5 s after SIGTERM: killed" >&2
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
}
