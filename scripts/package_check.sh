#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Checks CI runs after the test suite on what a distribution would look at: the Debian
# package is built (the package target of the default preset), lintian finds no error or
# warning in it (every tag it does print is shown), and the sources pass `reuse lint`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
[[ -f build/default/CMakeCache.txt ]] || cmake --preset default >/dev/null
rm -f build/default/package/velto_*.deb
cmake --build build/default --target package
debs=(build/default/package/velto_*.deb)
echo "=== lintian ${debs[0]}"
lintian --pedantic --display-info --fail-on error,warning "${debs[0]}"
echo "=== lintian: no error and no warning"
echo "=== reuse lint"
reuse lint || { echo "package_check: scripts/spdx_headers.sh adds the missing headers" >&2; exit 1; }
