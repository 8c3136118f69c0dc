#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Builds Velto (installing what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh run
echo "run: configuring and building (the window opens when the build is done)..."
cmake --preset default -DVELTO_BUILD_TESTS=OFF -DVELTO_BUILD_BENCH=OFF >/dev/null
cmake --build --preset default --target velto
echo "run: starting build/default/app/velto"
exec build/default/app/velto "$@"
