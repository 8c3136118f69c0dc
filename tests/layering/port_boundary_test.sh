#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Fails when the toolkit boundary leaks: a port (platform/qt/, platform/win32/) includes a
# framework header other than the boundary (toolkit.h, picture_device.h) and the basic types
# (win_types.h, win_defs.h, resource_types.h); the framework (platform/*) or a product folder
# outside platform/ includes a port; a boundary header names a framework class; <windows.h> is
# included outside platform/win32/. Direct #include lines always; through other headers too when
# a Ninja build records them (`ninja -t deps`), else the test reports a skip.
# Usage: port_boundary_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
cd "$source_dir"
status=0
allowed='platform/(toolkit|picture_device|win_types|win_defs|resource_types)\.h'
boundary=(platform/toolkit.h platform/picture_device.h platform/win_types.h platform/win_defs.h
    platform/resource_types.h)

fail() {
    echo "$1"
    echo "$2"
    status=1
}

includes() {  # FILES...: "file:line:#include ..." of every quoted include
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$@" 2>/dev/null || true
}

ports=()
# The test port (tests/platform/port/) is held to the same: it is the proof that a port can be
# written from the boundary alone.
for port in platform/qt platform/win32 tests/platform/port; do
    [[ -d $port ]] && ports+=("$port")
done
framework=(platform/*.h platform/*.cpp)

# A port sees the boundary and the basic types of the framework, and its own files.
for port in "${ports[@]}"; do
    found=$(includes $(find "$port" -name '*.h' -o -name '*.cpp') |
        grep -E '"platform/' | grep -vE "\"($allowed|$port/[^\"]*)\"" || true)
    [[ -z $found ]] || fail "$port includes framework headers beyond the boundary:" "$found"
done

# The framework and the rest of the product see no port.
found=$(includes "${framework[@]}" | grep -E '"platform/(qt|win32)/' || true)
[[ -z $found ]] || fail "the framework includes a port:" "$found"
found=$(cd "$source_dir" && grep -rnE '#[[:space:]]*include[[:space:]]*"platform/(qt|win32)/' \
    app model render res tools || true)
[[ -z $found ]] || fail "a port included outside platform/:" "$found"

# The boundary includes nothing of the framework but itself, and names no framework class.
found=$(includes "${boundary[@]}" | grep -E '"platform/' | grep -vE "\"$allowed\"" || true)
[[ -z $found ]] || fail "the boundary includes framework headers:" "$found"
classes=$(sed -nE 's/^(class|struct) ([A-Za-z_][A-Za-z0-9_]*)( |:|;|$).*/\2/p' "${framework[@]}" |
    sort -u | grep -vxE 'RECT|POINT' || true)
for class in $classes; do
    # Declared by a boundary header itself: its own.
    grep -qE "^(class|struct) $class( |:|;|$)" "${boundary[@]}" && continue
    found=$(for header in "${boundary[@]}"; do
        sed -E 's://.*$::' "$header" | grep -nwE "$class" | sed "s|^|$header:|"
    done || true)
    [[ -z $found ]] || fail "the boundary names the framework class $class:" "$found"
done

# <windows.h> only in the Win32 port.
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<windows\.h>' \
    --include='*.h' --include='*.cpp' app model render res tools platform |
    grep -v '^platform/win32/' || true)
[[ -z $found ]] || fail "<windows.h> included outside platform/win32/:" "$found"

# Through other headers, as the compiler saw them.
if [[ -f "$build_dir/build.ninja" ]] && command -v ninja >/dev/null; then
    through=$(ninja -C "$build_dir" -t deps 2>/dev/null | awk -v root="$source_dir/" \
        -v allowed="^$allowed\$" '
        /^[^ ].*: #deps/ { source = ""; next }
        /^    / {
            path = $1
            sub("^" root, "", path)
            if (source == "") {
                source = path
                port = source ~ /^platform\/(qt|win32)\//
                match(source, /^platform\/(qt|win32)\//)
                own = port ? substr(source, 1, RLENGTH) : ""
                framework = source ~ /^platform\/[^\/]*$/
                next
            }
            if (port && path ~ /^platform\// && path !~ allowed && index(path, own) != 1) {
                print source " <- " path
            }
            if (framework && path ~ /^platform\/(qt|win32)\//) print source " <- " path
        }' | sort -u)
    [[ -z $through ]] || fail "headers reached across the boundary (source <- header):" "$through"
else
    echo "no Ninja build in $build_dir: only direct includes checked"
    ((status == 0)) && exit 77
fi

((status == 0)) && echo "port boundary: ports see the boundary alone, the framework sees no port"
exit $status
