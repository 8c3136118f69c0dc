#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# The site's zip: one folder named after the version holding the site's files, each the same
# as in the site, with the licences and a README; and a page that names no other origin.
# Usage: site_zip_test.sh ZIP SITE_DIR FOLDER. Exits 77 (a skip) where unzip is missing.
set -euo pipefail
zip=$1 site=$2 folder=$3
if ! command -v unzip >/dev/null; then
    echo "web_site_zip: skipped: no unzip (Debian: unzip)"
    exit 77
fi
fail() { echo "web_site_zip: $*" >&2; exit 1; }

site_files=(index.html velto.css velto.js velto.wasm velto-32.png velto-sans.woff2)
expected=$(printf '%s\n' "${site_files[@]}" LICENSE.txt README.txt FONT-LICENSE.txt | sort)
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[[ $(unzip -Z1 "$zip" | grep -v '/$' | grep -vc "^$folder/[^/]*$") -eq 0 ]] ||
    fail "files outside $folder/: $(unzip -Z1 "$zip")"
[[ "$(sed "s|^$folder/||" <<<"$listed")" == "$expected" ]] ||
    fail "the zip holds $(tr '\n' ' ' <<<"$listed"), not $(tr '\n' ' ' <<<"$expected")"
[[ $(ls "$site" | sort) == $(printf '%s\n' "${site_files[@]}" | sort) ]] ||
    fail "the site holds $(ls "$site" | tr '\n' ' ')"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
for f in "${site_files[@]}"; do
    cmp -s "$work/$folder/$f" "$site/$f" || fail "$f in the zip differs from the site's"
done
grep -q 'MIT' "$work/$folder/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
grep -q 'bitstream-vera' "$work/$folder/FONT-LICENSE.txt" || fail "FONT-LICENSE.txt is not DejaVu's"
# Every address in the page and its style sheet is relative: nothing of another origin.
if grep -Eo '(src|href)="[^"]*"|url\([^)]*\)' "$site/index.html" "$site/velto.css" |
    grep -Ei '(https?:)?//'; then
    fail "the page names another origin"
fi
echo "web_site_zip: $(unzip -Z1 "$zip" | grep -vc '/$') files in $folder/"
