#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# The real velto where no display of any kind can be reached: each case prints one line
# naming the problem on stderr, nothing on stdout, and ends with status 1 (never the
# toolkit's abort, 134). Then an X server that answers late: velto waits for it.
set -euo pipefail
velto=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
require_tools Xvfb xdotool xwininfo xdpyinfo weston timeout ss

work=$(mktemp -d)
velto_pid=""
frozen_pid=""
stop_all() {
    stop_pids "$velto_pid"
    # A stopped process would not see its SIGTERM.
    if [[ -n $XSESSION_PID ]]; then kill -CONT "$XSESSION_PID" 2>/dev/null || true; fi
    xsession_stop
    if [[ -n $frozen_pid ]]; then
        kill -KILL "$frozen_pid" 2>/dev/null || true
        wait "$frozen_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_all EXIT
runtime=$work/runtime
mkdir -m 700 "$runtime"

# An X server that takes connections and does not answer them: an Xvfb of the test's own,
# stopped, as a server is while it is still starting. Its display number must be its own:
# on a machine shared with other X servers, another one can answer a number first (the
# client library tries the abstract socket before the file), so a number that is answered
# while ours is stopped is given up and another server started.
stopped=""
for _ in 1 2 3 4 5; do
    xsession_start
    kill -STOP "$XSESSION_PID"
    answer=0
    timeout 2 xdpyinfo >/dev/null 2>&1 || answer=$?
    if [[ $answer == 124 ]]; then
        stopped=$DISPLAY
        break
    fi
    kill -CONT "$XSESSION_PID"
    xsession_stop
done
unset DISPLAY
[[ -n $stopped ]] || { echo "FAILED: no display number of the test's own"; exit 1; }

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
listening() { [[ -S $runtime/$1 ]]; }
wait_until 10 "weston's socket" listening "$stale" || true
kill -KILL "$weston_pid"
wait "$weston_pid" 2>/dev/null || true
listening "$stale" || { cat "$work/weston.log"; xsession_fail "weston left no socket"; }

# A compositor that takes connections and does not answer them: a weston, stopped.
frozen=velto-frozen-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$frozen --idle-time=0 \
    --no-config >"$work/frozen.log" 2>&1 &
frozen_pid=$!
# Stopped only once it listens: weston makes the socket's file before it listens on it, and a
# compositor stopped in between refuses connections instead of leaving them unanswered.
accepting() { ss -lx 2>/dev/null | grep -qF "$runtime/$1 "; }
wait_until 10 "weston's socket" accepting "$frozen" ||
    { cat "$work/frozen.log"; xsession_fail "weston did not start"; }
kill -STOP "$frozen_pid"

prefix="velto: cannot open a window: "
# name | environment (-u VAR to unset first, then VAR=value) | the line after the prefix
cases=(
    "nothing set|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|no display (set DISPLAY or WAYLAND_DISPLAY)"
    "an X display with no server|DISPLAY=$nowhere QT_QPA_PLATFORM=xcb|cannot connect to the X display \"$nowhere\""
    "an X server still coming up (takes the connection, no answer in 10 s)|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$stopped|the X display \"$stopped\" does not answer (waited 10 s)"
    "the X display by default, no server|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$nowhere|cannot connect to the X display \"$nowhere\""
    "a Wayland socket name with no compositor|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=velto-none XDG_RUNTIME_DIR=$runtime|no Wayland compositor at \"$runtime/velto-none\""
    "a Wayland socket nobody listens on|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$stale XDG_RUNTIME_DIR=$runtime|no Wayland compositor at \"$runtime/$stale\""
    "a Wayland compositor that does not answer (stopped)|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$frozen XDG_RUNTIME_DIR=$runtime|the Wayland compositor at \"$runtime/$frozen\" does not answer (waited 10 s)"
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
    env "${assignments[@]}" timeout 30 "$velto" >"$work/out" 2>"$work/err" || status=$?
    says_it() { [[ $(cat "$work/err") == "$prefix$expected" && ! -s $work/out ]]; }
    check "$name: exit status 1 (got $status)" test "$status" -eq 1
    check "$name: one line naming it" says_it
    says_it || { echo "  stderr:"; sed 's/^/    /' "$work/err"; }
done

# The same stopped server, continued while velto waits for its answer: velto opens its window.
# Velto waits once its connection is queued on the server's listening socket, unaccepted.
queued() {  # the connections waiting on the display's sockets
    ss -xl | awk -v socket="/tmp/.X11-unix/X${stopped#:}" '$5 ~ socket "$" { n += $3 } END { print n + 0 }'
}
before=$(queued)
velto_queued() { (($(queued) > before)); }
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$stopped" "$velto" >"$work/out" 2>"$work/err" &
velto_pid=$!
check "velto's connection waits on the stopped server" \
    wait_until 5 "velto's connection on the display's socket" velto_queued
# The server answers 3 s late; velto waits all that time, saying nothing.
waiting_quietly() { kill -0 "$velto_pid" 2>/dev/null && [[ ! -s $work/err ]]; }
check "velto waits 3 s for the answer, quietly" holds_for 3 waiting_quietly
kill -CONT "$XSESSION_PID"
window=$(DISPLAY=$stopped wait_window Velto 20) || window=""
check "an X server that answers late: velto waits and opens its window" test -n "$window"
check "it is still running" kill -0 "$velto_pid"
kill -TERM "$velto_pid"
if wait_exit "$velto_pid" 10; then status=$EXIT_STATUS; else status="still running"; fi
check "it ends on SIGTERM (status 143, got $status)" test "$status" == 143
check_summary
