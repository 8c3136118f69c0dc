#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Serves the web build's site (build/web/site, made by `cmake --build --preset web`) on
# 127.0.0.1 for a look in the browser. Usage: scripts/serve_web.sh [PORT]   (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
site=build/web/site
if [[ ! -f $site/index.html ]]; then
    echo "serve_web: no site in $site; build it with scripts/test_web.sh or" >&2
    echo "  cmake --preset web && cmake --build --preset web" >&2
    exit 1
fi
echo "serve_web: Velto at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
