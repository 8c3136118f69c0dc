#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Fails when the boundary and the basic types cannot share a translation unit with <windows.h>
# (in either order), or when the framework (platform/*.cpp) does not compile for Windows: with
# the mingw-w64 cross compiler, syntax only. Reports a skip (77) without that compiler.
# Usage: windows_types_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
compiler=$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++ || true)
if [[ -z $compiler ]]; then
    echo "no mingw-w64 C++ compiler (x86_64-w64-mingw32-g++): nothing checked"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
headers='#include "toolkit.h"
#include "svg_writer.h"
#include "resource_types.h"
#include "win_defs.h"
#include "win_types.h"'
use='int main() {
    RECT rect{};
    const velto::toolkit::Rect client = velto::toolkit::GetClientRect(nullptr);
    return rect.left + client.right + RGB(1, 2, 3) + LOWORD(WM_PAINT) + TBM_GETPOS + IDOK;
}'
printf '#include <windows.h>\n#include <commctrl.h>\n%s\n%s\n' "$headers" "$use" >"$work/windows_first.cpp"
printf '%s\n#include <windows.h>\n#include <commctrl.h>\n%s\n' "$headers" "$use" >"$work/windows_last.cpp"
status=0
for unit in "$work/windows_first.cpp" "$work/windows_last.cpp" "$source_dir"/platform/*.cpp; do
    if ! out=$("$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$source_dir" -I"$source_dir/platform/boundary" \
        "$unit" 2>&1); then
        echo "does not compile for Windows: ${unit#"$source_dir"/}"
        echo "$out" | head -20
        status=1
    fi
done
((status == 0)) && echo "windows types: the boundary beside <windows.h>, the framework for Windows"
exit $status
