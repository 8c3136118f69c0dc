#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Renders the Graphviz diagrams under docs/ (NAME.dot to NAME.svg, checked in beside it).
# Usage: scripts/render_diagrams.sh [--check]   (--check: fail if a rendering is out of date)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v dot >/dev/null || { echo "render_diagrams: needs Graphviz (apt-get install graphviz)" >&2; exit 1; }
check=0
[[ "${1:-}" == --check ]] && check=1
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
