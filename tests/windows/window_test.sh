#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Runs velto_windows_window_tests under Wine, on the test run's X server (Xvfb, started with
# the prefix by wine_run.sh --setup), first at the prefix's 96 dpi, then its 144 dpi test with
# the prefix's LogPixels at 144. What the tests
# need of Wine is set up here, never in the product: the template's font, MS Sans Serif, as
# Windows has it (the bitmap faces sserife.fon and, above 96 dpi, sseriff.fon from fonts-wine)
# copied into the prefix's Fonts folder, and the X11 driver's Managed off
# (without a window manager every hide would otherwise take 2 s).
# Usage: window_test.sh WINE_RUN... -- TESTS.exe VELTO.exe
# Exits 77 when Wine, Xvfb or the font is missing.
set -euo pipefail

source "$(dirname "$0")/wine_test_lib.sh"
wine_arguments "$@"
set -- "${test_arguments[@]}"
tests=$1 velto=$2
fonts=/usr/share/wine/fonts
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit 77; }
for font in sserife.fon sseriff.fon; do
    [[ -f $fonts/$font ]] || { echo "skipped: no $fonts/$font (Debian's fonts-wine)"; exit 77; }
done
wine_ready
root=$wine_root
export WINEPREFIX=$root/prefix

[[ -s $root/display ]] || { echo "skipped: the run has no X server (Xvfb)"; exit 77; }
export DISPLAY=:$(tr -d '\n' <"$root/display")

rm -f "$WINEPREFIX/drive_c/windows/Fonts/ms_sans_serif.ttf"
cp "$fonts/sserife.fon" "$fonts/sseriff.fon" "$WINEPREFIX/drive_c/windows/Fonts/"
set_dpi() {
    "${wine_run[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    "${wine_run[@]}" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
"${wine_run[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
velto_path=$("${wine_run[@]}" winepath -w "$velto" | tr -d '\r')

set_dpi 96
status=0
"${wine_run[@]}" "$tests" "$velto_path" --gtest_filter='-VeltoWindowAt144Dpi.*' || status=$?
set_dpi 144
"${wine_run[@]}" "$tests" "$velto_path" --gtest_filter='VeltoWindowAt144Dpi.*' || status=$?
set_dpi 96
exit $status
