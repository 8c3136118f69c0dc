#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Every option that `velto-pose --help` names has an entry in the manual page: the option in
# bold, as the page's option list and synopsis write it. The options are read from the real
# --help, so a new option without its page fails here.
# Usage: manual_options_test.sh VELTO_POSE MANUAL_PAGE (the roff velto-pose.1)
set -euo pipefail
pose=$1 page=$2

help=$("$pose" --help)
# Words of the help that are options: -h, --json, --size... and "--" where the usage shows it.
mapfile -t options < <(grep -oE -- '(^|[][ |(])--?[a-z][a-z0-9-]*' <<<"$help" |
    sed -E 's/^[][ |(]//' | sort -u)
if grep -qE -- '(^|[][ ])--([] ]|$)' <<<"$help"; then options+=(--); fi
[[ ${#options[@]} -gt 0 ]] || { echo "no options found in --help" >&2; exit 1; }

missing=0
for option in "${options[@]}"; do
    if ! grep -qF -- "\\fB$option\\fR" "$page"; then
        echo "FAILED: --help names $option, the manual page has no entry for it"
        missing=$((missing + 1))
    fi
done
echo "${#options[@]} options in --help, $missing without an entry in the manual page"
[[ $missing -eq 0 ]]
