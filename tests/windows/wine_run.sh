#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Runs a Windows program of the cross build under Wine, in a Wine prefix of its own inside the
# build folder; the build's CMAKE_CROSSCOMPILING_EMULATOR, so ctest and custom commands run
# the .exe files through it. One prefix serves a whole test run: making one takes about 13 s.
#
# Usage: wine_run.sh --root DIR PROGRAM.exe [ARGUMENTS...]   run it; its exit status
#        wine_run.sh --root DIR --setup       make the prefix, start wineserver and the X server
#        wine_run.sh --root DIR --stop        stop the prefix's wineserver and the X server
# DIR holds the prefix (DIR/prefix), HOME (DIR/home) and the log of the prefix's making.
# Every Wine process of a run shows its windows on one X server (Xvfb) that --setup starts:
# Wine's desktop process belongs to the display of the first program that opens a window.
# Exits 77 (a skipped test) when Wine is not installed.
set -euo pipefail

if [[ ${1:-} != --root || $# -lt 3 ]]; then
    echo "usage: wine_run.sh --root DIR (--setup | --stop | PROGRAM.exe [ARGUMENTS...])" >&2
    exit 2
fi
root=$(realpath -m "$2")
shift 2

if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
    echo "wine_run: skipped: wine is not installed (scripts/deps.sh test installs it)" >&2
    exit 77
fi

mkdir -p "$root/home"
export HOME=$root/home
export WINEPREFIX=$root/prefix
export WINEARCH=win64
export WINEDEBUG=-all
# Nothing outside the prefix: no menu entries or file associations in HOME, and no offer to
# download Mono or Gecko when the prefix is made.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
# The host's locale would change the number formats and code pages under test.
export LC_ALL=C.UTF-8

# Starts the prefix's persistent wineserver and makes the prefix once (under a lock, as tests
# run in parallel). The server and Wine's background processes write to the log: one that
# held the caller's output open would keep ctest waiting for it. The server keeps the
# registry and writes it out when --stop ends it.
# The run's X server, started once; its display number in DIR/display.
start_display() {
    [[ -s $root/display ]] && kill -0 "$(cat "$root/xvfb.pid")" 2>/dev/null && return
    rm -f "$root/display"
    command -v Xvfb >/dev/null || return 0
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$root/display.new" \
        </dev/null >/dev/null 2>&1 9>&- &
    echo $! >"$root/xvfb.pid"
    local deadline=$((SECONDS + 30))
    until [[ -s $root/display.new ]]; do
        ((SECONDS < deadline)) || { echo "wine_run: Xvfb did not start" >&2; exit 1; }
        sleep 0.05
    done
    mv "$root/display.new" "$root/display"
}

setup_prefix() {
    exec 9>"$root/prefix.lock"
    flock 9
    start_display
    [[ -s $root/display ]] && export DISPLAY=:$(tr -d '\n' <"$root/display")
    if [[ ! -f $root/prefix.ready ]]; then
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineserver -p </dev/null >"$root/prefix.log" 2>&1 9>&-
        if ! wine wineboot --init </dev/null >>"$root/prefix.log" 2>&1 9>&-; then
            echo "wine_run: cannot make the Wine prefix $WINEPREFIX (see $root/prefix.log)" >&2
            exit 1
        fi
        touch "$root/prefix.ready"
    fi
    # The dialogs' font, MS Sans Serif, as Windows has it: the bitmap faces (fonts-wine) at 96
    # dpi and above, for every test of the run.
    for font in sserife.fon sseriff.fon; do
        if [[ -f /usr/share/wine/fonts/$font && ! -f $WINEPREFIX/drive_c/windows/Fonts/$font ]]; then
            cp /usr/share/wine/fonts/$font "$WINEPREFIX/drive_c/windows/Fonts/"
        fi
    done
    # Exits 2 when the server runs already; when it starts, so do Wine's services, here with
    # their output in the log rather than in that of the first test to need them.
    if wineserver -p </dev/null >>"$root/prefix.log" 2>&1 9>&-; then
        wine wineboot </dev/null >>"$root/prefix.log" 2>&1 9>&-
    fi
    exec 9>&-
}

case $1 in
    --setup)
        setup_prefix
        ;;
    --stop)
        if [[ -d $WINEPREFIX ]]; then
            wineserver -k </dev/null >/dev/null 2>&1 || true
            wineserver -w </dev/null >/dev/null 2>&1 || true
        fi
        if [[ -f $root/xvfb.pid ]]; then
            kill "$(cat "$root/xvfb.pid")" 2>/dev/null || true
            rm -f "$root/xvfb.pid" "$root/display"
        fi
        ;;
    *)
        setup_prefix
        exec wine "$@"
        ;;
esac
