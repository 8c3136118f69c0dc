#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Builds Velto (installing what it needs) and starts it.
# It builds the program alone, in the one tree the preset default makes (build/default), and
# leaves that tree's switches as they are, so that scripts/test.sh and a ctest after it find
# their tests there and nothing is built twice.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh run
echo "run: configuring and building (the window opens when the build is done)..."
if [[ ! -f build/default/build.ninja ]]; then
    # Not configured yet: as the preset says, tests and benchmarks included, where what they
    # need is installed; else without them, until scripts/test.sh installs it and turns them on.
    if scripts/deps.sh test --check; then
        cmake --preset default >/dev/null
    else
        cmake --preset default -DVELTO_BUILD_TESTS=OFF -DVELTO_BUILD_BENCH=OFF >/dev/null
    fi
fi
cmake --build --preset default --target velto
echo "run: starting build/default/app/velto"
exec build/default/app/velto "$@"
