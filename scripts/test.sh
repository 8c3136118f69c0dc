#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Builds Velto with its tests (installing what they need) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
werror=OFF
[[ "${CI:-}" == true ]] && werror=ON
cmake --preset default -DVELTO_BUILD_TESTS=ON -DVELTO_WERROR=$werror
cmake --build --preset default
ctest --preset default
# The Windows program, cross-built, its tests under Wine.
scripts/test_windows.sh
# The program in the browser: its tests under node and headless Chromium.
scripts/test_web.sh
