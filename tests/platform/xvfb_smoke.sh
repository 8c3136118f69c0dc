#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Runs the xcb smoke tests of platform_tests ($1) on an Xvfb server of their own.
set -u
tests="$1"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 1; }

fifo_dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$fifo_dir/display" || { echo "Xvfb did not start"; exit 1; }

DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 \
    "$tests" --gtest_filter='XcbSmoke.*'
