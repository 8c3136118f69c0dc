#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# The sources package's tarball of Velto (packaging/windows/source_archive.cmake), made from a
# small tree of its own: from git, what HEAD tracks and nothing untracked; outside git, every
# file but the build folders and git's own, scripts still executable; either way under the
# prefix.
# Usage: source_archive_test.sh CMAKE SCRIPT
# Exits 77 when git is missing.
set -euo pipefail

cmake=$1 script=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v git >/dev/null || { echo "skipped: git is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tree=$work/tree
mkdir -p "$tree/model" "$tree/scripts" "$tree/build/default" "$tree/.git"
echo 'int x;' >"$tree/model/a.cpp"
printf '#!/bin/sh\n' >"$tree/scripts/run.sh"
chmod +x "$tree/scripts/run.sh"
echo junk >"$tree/build/default/velto.o"
echo junk >"$tree/.git/config"

# listing TARBALL: its files, one a line, sorted.
listing() { tar -tzf "$1" | grep -v '/$' | sort; }

"$cmake" -DSOURCE="$tree" -DOUTPUT="$work/plain.tar.gz" -DPREFIX=velto-9.9 -P "$script" ||
    fail "the script failed outside git"
expected=$(printf '%s\n' velto-9.9/model/a.cpp velto-9.9/scripts/run.sh)
[[ $(listing "$work/plain.tar.gz") == "$expected" ]] ||
    fail "outside git the tarball holds $(listing "$work/plain.tar.gz" | tr '\n' ' ')"
mode=$(tar -tvzf "$work/plain.tar.gz" velto-9.9/scripts/run.sh | cut -c1-10)
[[ $mode == -rwx* ]] || fail "scripts/run.sh lost its execute bit: $mode"

# In git: HEAD's files only, not an untracked one beside them.
rm -rf "$tree/.git"
git -C "$tree" init -q
git -C "$tree" add model/a.cpp scripts/run.sh
git -C "$tree" -c user.name=t -c user.email=t@example.invalid commit -qm tree
echo 'int y;' >"$tree/model/untracked.cpp"
"$cmake" -DSOURCE="$tree" -DOUTPUT="$work/git.tar.gz" -DPREFIX=velto-9.9 -DGIT="$(command -v git)" \
    -P "$script" || fail "the script failed in git"
[[ $(listing "$work/git.tar.gz") == "$expected" ]] ||
    fail "from git the tarball holds $(listing "$work/git.tar.gz" | tr '\n' ' ')"
echo "ok: the source tarball holds the tree's files under its prefix, from git and without"
