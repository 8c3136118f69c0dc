# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Shared helpers for driving the real program under its own Xvfb. Source this file.
#   xsession_start            starts Xvfb on a free display, exports DISPLAY
#   xsession_stop             stops what xsession_start started (also on exit)
#   wait_window NAME [SECS]   prints the id of the first window titled exactly NAME
#   window_geometry ID        sets WIN_X WIN_Y WIN_W WIN_H (client area, root coordinates)
#   pixel FILE X Y            prints the pixel as "R,G,B"
#   region_differs A B X Y W H  true when the two screenshots differ inside the region
#   wait_exit PID [SECS]      waits for a child to end; sets EXIT_STATUS, false if it lives on
#   stop_pids PID...          ends each child (SIGTERM) and reaps it; empty arguments are skipped

XSESSION_PID=""
XSESSION_DIR=""

xsession_stop() {
    if [[ -n "$XSESSION_PID" ]]; then
        kill "$XSESSION_PID" 2>/dev/null || true
        wait "$XSESSION_PID" 2>/dev/null || true
        XSESSION_PID=""
    fi
    [[ -n "$XSESSION_DIR" ]] && rm -rf "$XSESSION_DIR"
    XSESSION_DIR=""
}

xsession_start() {
    XSESSION_DIR=$(mktemp -d)
    local fifo="$XSESSION_DIR/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" \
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

wait_window() {
    local name=$1 secs=${2:-20} id
    local deadline=$((SECONDS + secs))
    while ((SECONDS < deadline)); do
        # xdotool matches names as case-insensitive patterns: keep the exact title only.
        for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null || true); do
            if [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$name" ]]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

window_geometry() {
    local info
    info=$(xwininfo -id "$1")
    WIN_X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    WIN_Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    WIN_W=$(awk '/Width:/ {print $2}' <<<"$info")
    WIN_H=$(awk '/Height:/ {print $2}' <<<"$info")
}

pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

region_differs() {
    local a=$1 b=$2 geometry="$5x$6+$3+$4" count
    local tmp=${XSESSION_DIR:-/tmp}
    convert "$a" -crop "$geometry" +repage "$tmp/region-a.png"
    convert "$b" -crop "$geometry" +repage "$tmp/region-b.png"
    count=$(compare -metric AE "$tmp/region-a.png" "$tmp/region-b.png" null: 2>&1 || true)
    [[ "${count%% *}" != 0 ]]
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
    local pid
    for pid in "$@"; do
        [[ -n $pid ]] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
