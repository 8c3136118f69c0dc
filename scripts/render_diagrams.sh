#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Renders the Graphviz diagrams under docs/ (NAME.dot to NAME.svg, checked in beside it).
# Usage: scripts/render_diagrams.sh [--check]   (--check: fail if a rendering is out of date;
# status 77 when Graphviz is not installed)
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[[ "${1:-}" == --check ]] && check=1
if ! command -v dot >/dev/null; then
    echo "render_diagrams: needs Graphviz's dot (apt-get install graphviz): nothing checked" >&2
    # Checking, this is a skip (the test's SKIP_RETURN_CODE 77), not a pass.
    ((check)) && exit 77
    exit 1
fi
status=0
for source in docs/*.dot; do
    target=${source%.dot}.svg
    rendered=$(dot -Tsvg "$source")
    if ((check)); then
        if [[ ! -f "$target" ]] || [[ "$rendered" != "$(cat "$target")" ]]; then
            echo "render_diagrams: $target is out of date; run scripts/render_diagrams.sh" >&2
            status=1
        fi
    else
        printf '%s\n' "$rendered" >"$target"
    fi
done
exit $status
