#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Makes docs/velto.png, the README's picture of the real window: the real binary under its
# own Xvfb, turning for a moment, then stopped and captured.
# Usage: scripts/screenshot.sh [path/to/velto] [output.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
velto=${1:-$root/build/default/app/velto}
out=${2:-$root/docs/velto.png}
source "$root/scripts/lib/xsession.sh"

[[ -x "$velto" ]] || { echo "screenshot: no program at $velto (build it first)" >&2; exit 2; }
mkdir -p "$(dirname "$out")"
xsession_start
QT_QPA_PLATFORM=xcb "$velto" >/dev/null 2>&1 &
pid=$!
wid=$(wait_window Velto 20) || { echo "screenshot: no window appeared" >&2; kill "$pid"; exit 1; }
window_geometry "$wid"
# Focus the window, press Start (Tab, Tab, Space from Quit), let it turn, press Stop.
xdotool mousemove $((WIN_X + 40)) $((WIN_Y + 100)) click 1
sleep 0.3
xdotool key Tab Tab space
sleep 1.3
xdotool key Tab space
sleep 0.3
import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$out"
xdotool key Escape
wait "$pid" 2>/dev/null || true
echo "screenshot: wrote $out"
