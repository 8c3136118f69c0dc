#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Runs the xcb smoke tests and the X11 presenter's tests of platform_tests ($1) on an Xvfb
# server of their own, the presenter's also at a device pixel ratio of 2; a skip
# (status 77, saying why) where Xvfb is not installed.
set -u
tests="$1"
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
require_tools Xvfb
# Starts Xvfb on a free display (its number read within 20 s), stopped again on exit.
xsession_start || xsession_fail "Xvfb did not start"

QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 "$tests" --gtest_filter='XcbSmoke.*:XcbPresenter.*' || exit
# The presenter again at a device pixel ratio of 2.
QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=1 QT_SCALE_FACTOR=2 "$tests" --gtest_filter='XcbPresenter.*'
