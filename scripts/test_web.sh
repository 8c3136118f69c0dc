#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Builds Velto for the browser with its tests and site (the preset web, Debian's emscripten)
# and runs the tests: the framework's unit tests under node, the site end to end in headless
# Chromium. Without emcc, nothing is built and the step says why (scripts/deps.sh test
# installs it); without Chromium, chromedriver or Selenium, the page's tests report skips.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v emcc >/dev/null; then
    echo "test_web: skipped: no emcc (scripts/deps.sh test installs Debian's emscripten)"
    exit 0
fi
werror=OFF
[[ "${CI:-}" == true ]] && werror=ON
cmake --preset web -DVELTO_WERROR=$werror
cmake --build --preset web
ctest --preset web
