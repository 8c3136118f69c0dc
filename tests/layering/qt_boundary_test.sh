#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Fails when a product file outside platform/qt/ includes a Qt header, directly (its own
# #include lines) or through the headers it includes (the compiler's record of every header
# each object was built from, read with `ninja -t deps`), and when the framework (platform/*)
# includes anything of platform/qt/ (port_boundary_test.sh holds every port to the boundary).
# Tests and bench/ may use Qt.
# Usage: qt_boundary_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
product=(app model render res tools platform)
status=0

# Direct includes.
direct=$(cd "$source_dir" &&
    grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]|Qt[A-Za-z]*/)' \
        --include='*.h' --include='*.cpp' --include='*.in' "${product[@]}" |
    grep -v '^platform/qt/' || true)
if [[ -n "$direct" ]]; then
    echo "Qt included outside platform/qt/:"
    echo "$direct"
    status=1
fi

# The framework reaches the toolkit through the boundary only.
inside=$(cd "$source_dir" &&
    grep -nE '#[[:space:]]*include[[:space:]]*"platform/qt/' platform/*.h platform/*.cpp || true)
if [[ -n "$inside" ]]; then
    echo "the framework (platform/*) including platform/qt/:"
    echo "$inside"
    status=1
fi
inside=$(cd "$source_dir" &&
    grep -rnE '#[[:space:]]*include[[:space:]]*"platform/qt/' app model render res tools || true)
if [[ -n "$inside" ]]; then
    echo "platform/qt/ included outside platform/:"
    echo "$inside"
    status=1
fi

# Through other headers, as the compiler saw them.
if [[ -f "$build_dir/build.ninja" ]] && command -v ninja >/dev/null; then
    through=$(ninja -C "$build_dir" -t deps 2>/dev/null | awk -v root="$source_dir/" '
        /^[^ ].*: #deps/ { object = $1; source = ""; next }
        /^    / {
            path = $1
            if (source == "") {
                source = path
                sub("^" root, "", source)
                keep = source ~ /^(app|model|render|res|tools|platform)\// && source !~ /^platform\/qt\//
                next
            }
            if (keep && path ~ /\/qt6\/Qt[A-Za-z]*\//) { print source " <- " path; keep = 0 }
        }')
    if [[ -n "$through" ]]; then
        echo "Qt reached through headers outside platform/qt/ (first Qt header each):"
        echo "$through"
        status=1
    fi
else
    echo "no Ninja build in $build_dir: only direct includes checked"
    # A skip, not a pass: ctest reports it (SKIP_RETURN_CODE 77) unless a direct include failed.
    ((status == 0)) && exit 77
fi

((status == 0)) && echo "qt boundary: no product file outside platform/qt/ sees a Qt header"
exit $status
