#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Fails when the framework's headers (platform/*.h, platform/boundary/*.h: every one there, found
# by globbing, so a new header is checked without editing this test) cannot share a translation
# unit with <windows.h> and <commctrl.h>, included before them or after them; when the
# framework's structures are not Windows' own there; or when the framework (platform/*.cpp)
# does not compile for Windows. With the mingw-w64 cross compiler, syntax only,
# warnings as errors. Reports a skip (77) without that compiler.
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
cd "$source_dir"
headers=(platform/*.h platform/boundary/*.h)
windows='#include <windows.h>
#include <commctrl.h>'

# Each header by the name its users include it by: the framework's by path, the boundary's bare.
include_line() {
    case $1 in
        platform/boundary/*) echo "#include \"${1#platform/boundary/}\"" ;;
        *) echo "#include \"$1\"" ;;
    esac
}

# All of them in one unit, using what Windows code of the program meets: the structures are
# Windows' own, the framework's functions and Windows' both callable.
all=$(for header in "${headers[@]}"; do include_line "$header"; done)
use='#include <type_traits>
static_assert(std::is_base_of_v<tagPOINT, CPoint> && std::is_base_of_v<tagRECT, CRect>);
static_assert(std::is_same_v<NMHDR, tagNMHDR> && std::is_same_v<NMTTDISPINFOA, tagNMTTDISPINFOA>);
static_assert(std::is_same_v<velto::toolkit::TipDisplayInfo, NMTTDISPINFOA>);
int main() {
    CRect rect(1, 2, 3, 4);
    const CPoint point(5, 6);
    NMTTDISPINFOA info{};
    info.hdr.code = TTN_GETDISPINFOA;
    const velto::toolkit::Rect client = velto::toolkit::GetClientRect(nullptr);
    const HPEN framework = velto::gdi::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const HPEN gdi = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const LRESULT sent = ::SendMessage(nullptr, WM_NULL) + SendMessageW(nullptr, WM_NULL, 0, 0);
    return static_cast<int>(rect.Width() + point.x + client.right + LOWORD(WM_PAINT) +
                            TBM_GETPOS + IDOK + IDC_STATIC + MM_LOMETRIC + sent) +
           (framework == gdi) + static_cast<int>(info.hdr.code);
}'
printf '%s\n%s\n%s\n' "$windows" "$all" "$use" >"$work/all_windows_first.cpp"
printf '%s\n%s\n%s\n' "$all" "$windows" "$use" >"$work/all_windows_last.cpp"
units=("$work/all_windows_first.cpp" "$work/all_windows_last.cpp")

status=0
for unit in "${units[@]}" platform/*.cpp; do
    if ! out=$("$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$source_dir" \
        -I"$source_dir/platform/boundary" "$unit" 2>&1); then
        echo "does not compile for Windows: ${unit#"$work"/}"
        echo "$out" | head -20
        status=1
    fi
done
((status == 0)) &&
    echo "windows types: ${#headers[@]} framework headers beside <windows.h> in either order, the framework for Windows"
exit $status
