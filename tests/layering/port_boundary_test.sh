#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Fails when the toolkit boundary leaks the other way: the framework (platform/*) or a product
# folder outside platform/ includes a port; a boundary header (platform/boundary/) includes
# another framework header or names a framework class; <windows.h> is included outside
# platform/win32/, or another Windows header anywhere outside it but in the basic types
# (win_types.h), under _WIN32. Direct #include lines always; through other headers too when a Ninja build
# records them (`ninja -t deps`), else the test reports a skip. That a port sees nothing of the
# framework but the boundary the compiler holds: a port's only include path into the framework
# is platform/boundary/ (boundary_probe_test.sh shows it).
# Usage: port_boundary_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
cd "$source_dir"
status=0
boundary=(platform/boundary/*.h)

fail() {
    echo "$1"
    echo "$2"
    status=1
}

includes() {  # FILES...: "file:line:#include ..." of every quoted include
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$@" 2>/dev/null || true
}

framework=(platform/*.h platform/*.cpp)

# The framework and the rest of the product see no port.
found=$(includes "${framework[@]}" | grep -E '"platform/(qt|win32|web)/' || true)
[[ -z $found ]] || fail "the framework includes a port:" "$found"
found=$(cd "$source_dir" && grep -rnE '#[[:space:]]*include[[:space:]]*"platform/(qt|win32|web)/' \
    app model render res tools || true)
[[ -z $found ]] || fail "a port included outside platform/:" "$found"

# The boundary includes nothing of the framework but itself, and names no framework class.
found=$(includes "${boundary[@]}" | grep -E '"platform/' || true)
[[ -z $found ]] || fail "the boundary includes framework headers:" "$found"
classes=$(sed -nE 's/^(class|struct) ([A-Za-z_][A-Za-z0-9_]*)( |:|;|$).*/\2/p' "${framework[@]}" |
    sort -u || true)
for class in $classes; do
    # Declared by a boundary header itself: its own.
    grep -qE "^(class|struct) $class( |:|;|$)" "${boundary[@]}" && continue
    found=$(for header in "${boundary[@]}"; do
        sed -E 's://.*$::' "$header" | grep -nwE "$class" | sed "s|^|$header:|"
    done || true)
    [[ -z $found ]] || fail "the boundary names the framework class $class:" "$found"
done

# <windows.h> only in the Win32 port. Of Windows' other headers, outside it, only the basic
# types (platform/boundary/win_types.h) include <windef.h>, <winuser.h> and <commctrl.h>, and
# only under #if defined(_WIN32) (or #ifdef _WIN32), to use Windows' own types on Windows.
windows_header='(windows|win[a-z0-9_]*|minwindef|commctrl|commdlg|shellapi|shlobj|shlwapi|objbase|ole2|dwmapi|uxtheme)\.h'
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<windows\.h>' \
    --include='*.h' --include='*.cpp' app model render res tools platform |
    grep -v '^platform/win32/' || true)
[[ -z $found ]] || fail "<windows.h> included outside platform/win32/:" "$found"
found=$(grep -rliE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<$windows_header>" \
    --include='*.h' --include='*.cpp' app model render res tools platform |
    grep -v '^platform/win32/' | while read -r file; do
        awk -v file="$file" -v pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*<$windows_header>" '
            function under_win32(   i) {
                for (i = 1; i <= depth; i++) if (branch[i] == "win32") return 1
                return 0
            }
            /^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef)([[:space:]]|$)/ {
                line = $0
                sub(/^[[:space:]]*#[[:space:]]*/, "", line)
                sub(/[[:space:]]*(\/\/.*)?$/, "", line)
                branch[++depth] = line ~ /^(ifdef[[:space:]]+_WIN32|if[[:space:]]+defined[[:space:]]*\(?[[:space:]]*_WIN32[[:space:]]*\)?)$/ ? "win32" : "other"
                next
            }
            /^[[:space:]]*#[[:space:]]*elif([[:space:]]|$)/ { branch[depth] = "other"; next }
            /^[[:space:]]*#[[:space:]]*else([[:space:]]|$)/ { branch[depth] = "other"; next }
            /^[[:space:]]*#[[:space:]]*endif([[:space:]]|$)/ { if (depth > 0) depth--; next }
            tolower($0) ~ pattern && $0 !~ /<windows\.h>/ {
                allowed = file == "platform/boundary/win_types.h" && under_win32() &&
                    $0 ~ /<(windef|winuser|commctrl)\.h>/
                if (!allowed) print file ":" FNR ":" $0
            }' "$file"
    done)
[[ -z $found ]] ||
    fail "a Windows header outside platform/win32/ (only the basic types' <windef.h>, <winuser.h> and <commctrl.h>, under _WIN32):" "$found"

# emscripten's headers only in the web port (and the web build's tests and benchmarks).
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<emscripten' \
    --include='*.h' --include='*.cpp' app model render res tools platform |
    grep -v '^platform/web/' || true)
[[ -z $found ]] || fail "emscripten's headers included outside platform/web/:" "$found"

# Through other headers, as the compiler saw them.
if [[ -f "$build_dir/build.ninja" ]] && command -v ninja >/dev/null; then
    through=$(ninja -C "$build_dir" -t deps 2>/dev/null | awk -v root="$source_dir/" '
        /^[^ ].*: #deps/ { source = ""; next }
        /^    / {
            path = $1
            sub("^" root, "", path)
            if (source == "") {
                source = path
                framework = source ~ /^platform\/[^\/]*$/
                next
            }
            if (framework && path ~ /^platform\/(qt|win32|web)\//) print source " <- " path
        }' | sort -u)
    [[ -z $through ]] || fail "headers reached across the boundary (source <- header):" "$through"
else
    echo "no Ninja build in $build_dir: only direct includes checked"
    ((status == 0)) && exit 77
fi

((status == 0)) && echo "port boundary: the framework and the product see no port, the boundary no framework class, Windows' headers only the basic types under _WIN32"
exit $status
