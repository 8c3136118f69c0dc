#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Adds the project's two-line licence header to every tracked file that lacks one, in the
# file's comment syntax: after a "#!" line, an XML declaration or a manual page's title line.
# Files already carrying a licence identifier are left alone, so running it again changes
# nothing. Files with no comment syntax (pictures, JSON, raw test inputs) are skipped: they
# are covered by .reuse/dep5. Afterwards `reuse lint` passes.
# Usage: scripts/spdx_headers.sh [--check]   (--check: list the files lacking it, change none)
set -euo pipefail
cd "$(dirname "$0")/.."

check_only=false
[[ "${1:-}" == --check ]] && check_only=true
# The tags are split so that this file's own lines are not read as licence information.
copyright="SPDX-File""CopyrightText: 2026 the Velto developers"
license="SPDX-License-""Identifier: MIT"

# The comment syntax of a file: line PREFIX ("// ", "# ", "; "), "html" for <!-- -->, or
# nothing when the file cannot carry a comment.
style_of() {
    local path=$1 name=${1##*/}
    name=${name%.in}
    case $name in
        LICENSE | COPYING | *.png | *.gif | *.jpg | *.json) ;;
        *.cpp | *.cc | *.h | *.hpp) echo "// " ;;
        CMakeLists.txt | *.cmake | *.sh | *.py | *.toml | *.yml | *.yaml | *.desktop | *.supp | \
            *.dict | .clang-format | .clang-tidy | .gitignore | .gitattributes) echo "# " ;;
        *.scd) echo "; " ;;
        # A Graphviz rendering is remade by scripts/render_diagrams.sh; .reuse/dep5 covers it.
        *.svg) [[ -f ${path%.svg}.dot ]] || echo html ;;
        *.md | *.xml | *.html) echo html ;;
        *.*) ;;
        *) if [[ $(head -c 2 "$path") == '#!' ]]; then echo "# "; fi ;;
    esac
}

# The header, written before line KEEP+1 of the file (KEEP lines stay on top).
annotate() {
    local path=$1 style=$2 keep=0 first tmp
    first=$(head -n 1 "$path")
    case $style in
        "; ") keep=1 ;;  # scdoc: the title must be the first line
        html) [[ $first == '<?xml'* ]] && keep=1 ;;
        *) [[ $first == '#!'* ]] && keep=1 ;;
    esac
    tmp=$(mktemp "$path.XXXXXX")
    {
        head -n "$keep" "$path"
        if [[ $style == html ]]; then
            printf '<!--\n%s\n%s\n-->\n' "$copyright" "$license"
        else
            printf '%s%s\n%s%s\n' "$style" "$copyright" "$style" "$license"
        fi
        if [[ $style == "; " ]]; then echo; fi  # scdoc: a blank line after the comment
        tail -n +"$((keep + 1))" "$path"
    } >"$tmp"
    chmod --reference="$path" "$tmp"
    mv "$tmp" "$path"
}

lacking=0
while IFS= read -r -d '' path; do
    [[ -f "$path" && ! -L "$path" ]] || continue
    case $path in LICENSES/* | .reuse/*) continue ;; esac
    # A header is at the top: within the first ten lines.
    head -n 10 "$path" | grep -q "SPDX-License-""Identifier:" && continue
    style=$(style_of "$path")
    [[ -n "$style" ]] || continue
    lacking=$((lacking + 1))
    if $check_only; then
        echo "$path"
    else
        annotate "$path" "$style"
    fi
done < <(git ls-files -z)

if $check_only; then
    echo "spdx_headers: $lacking files lack the header" >&2
    [[ $lacking -eq 0 ]]
else
    echo "spdx_headers: added the header to $lacking files"
fi
