#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# The main window under other default fonts. Each set-up is a fontconfig configuration of its
# own that includes the system's and makes another face the default sans, and may hide
# DejaVu Sans, the face the dialog asks for; app_tests ($1) runs the window under each on
# an Xvfb of its own and checks its pixels (tests/app/font_setup_test.cpp).
set -euo pipefail
app_tests=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"
require_tools Xvfb fc-match timeout

# name | default sans | DejaVu hidden | face the dialog obtains | picture kept in its frame
# (the picture is placed inside its frame in every face, so every set-up watches it all)
setups=(
    "DejaVu Sans as the default sans|DejaVu Sans|no|DejaVu Sans|1"
    "Noto Sans as the default sans|Noto Sans|no|DejaVu Sans|1"
    "Liberation Sans as the default sans|Liberation Sans|no|DejaVu Sans|1"
    "Noto Sans and no DejaVu|Noto Sans|yes|Noto Sans|1"
    "Liberation Sans and no DejaVu|Liberation Sans|yes|Liberation Sans|1"
)

xsession_start
work=$XSESSION_DIR
unset WAYLAND_DISPLAY

fonts_conf() {  # FILE FACE HIDE_DEJAVU
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        echo '  <include ignore_missing="no">/etc/fonts/fonts.conf</include>'
        # After the system's rules: the face goes first of all that stand for sans-serif.
        echo '  <match target="pattern">'
        echo '    <test qual="any" name="family"><string>sans-serif</string></test>'
        echo "    <edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>$2</string></edit>"
        echo '  </match>'
        if [[ $3 == yes ]]; then
            echo '  <selectfont><rejectfont><glob>*/DejaVu*</glob></rejectfont></selectfont>'
        fi
        echo '</fontconfig>'
    } >"$1"
}

reference=""
for setup in "${setups[@]}"; do
    IFS='|' read -r name face hide obtained confined <<<"$setup"
    conf="$work/${name// /-}.conf"
    fonts_conf "$conf" "$face" "$hide"
    default=$(FONTCONFIG_FILE=$conf fc-match -f '%{family[0]}' sans-serif)
    check "$name: fontconfig's default sans is $face" test "$default" == "$face"
    log="$work/${name// /-}.log"
    passed=yes
    FONTCONFIG_FILE=$conf QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 \
        VELTO_EXPECT_FONT=$obtained VELTO_EXPECT_CONFINED=$confined \
        timeout 60 "$app_tests" --gtest_filter='FontSetup.*' >"$log" 2>&1 || passed=no
    # A skip (no X11 platform) is no pass here.
    grep -q '^\[  SKIPPED \]' "$log" && passed=no
    check "$name: $obtained, no ink outside the frame where it is watched" test $passed == yes
    [[ $passed == yes ]] || grep -E 'Failure|Expected|Which is|ink outside|len1' "$log" | head -20
    size=$(awk '/^client / {print $2}' "$log")
    echo "$name: client area $size"
    if [[ $obtained == "DejaVu Sans" ]]; then
        [[ -n $reference ]] || reference=$size
        check "$name: the window has the same size as under DejaVu Sans" test "$size" == "$reference"
    fi
done

check_summary
