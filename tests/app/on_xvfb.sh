#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Runs a command as an X client of an Xvfb of its own (no window manager), then stops Xvfb; the
# command's status is the script's.
# Usage: on_xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
require_tools Xvfb
xsession_start
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
