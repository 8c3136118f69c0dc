#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Cross-builds the Windows program with its tests and packages (the preset windows) and runs
# the tests under Wine, in a Wine prefix inside build/windows. The velto-pose comparison
# uses the preset default's build, so scripts/test.sh calls this after it.
# velto-pose.exe's GIF libraries are built from Debian's source packages, which
# scripts/windows_sources.sh fetches once into build/windows-sources.
# Without the cross compiler, nothing is built and the step says why (scripts/deps.sh test
# installs it); without Wine, the tests report skips.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "test_windows: skipped: no mingw-w64 cross compiler (scripts/deps.sh test installs it)"
    exit 0
fi
# The GIF libraries' sources, from Debian's source archive, the first time only.
scripts/windows_sources.sh
werror=OFF
[[ "${CI:-}" == true ]] && werror=ON
cmake --preset windows -DVELTO_WERROR=$werror
cmake --build --preset windows
ctest --preset windows
