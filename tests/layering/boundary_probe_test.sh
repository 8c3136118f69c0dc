#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# Fails unless the compiler holds the toolkit boundary: each port's source, compiled with the
# very command the build compiles it with, finds the boundary's headers and no other header of
# the framework. For every port of the build (the Qt, Win32 or web port, and the test port) the
# command that compiles its toolkit source is taken from Ninja's compilation database; a probe
# including a boundary header must compile, and one including each framework header must fail
# with that header not found. Reports a skip (77) without a Ninja build.
# Usage: boundary_probe_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
if [[ ! -f "$build_dir/build.ninja" ]] || ! command -v ninja >/dev/null; then
    echo "no Ninja build in $build_dir: the ports' compile commands are unknown"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ninja -C "$build_dir" -t compdb >"$work/compdb.json" 2>/dev/null

status=0
checked=0
for port_source in platform/qt/toolkit.cpp platform/win32/toolkit.cpp platform/web/toolkit.cpp \
    tests/platform/port/test_port.cpp; do
    command=$(python3 - "$work/compdb.json" "$source_dir/$port_source" <<'PY'
import json, shlex, sys
entries = json.load(open(sys.argv[1]))
for e in entries:
    if e["file"] == sys.argv[2]:
        args = shlex.split(e["command"])
        # Keep the compiler and its flags; drop the source, the object and its dependency file.
        out, skip = [], False
        for a in args:
            if skip:
                skip = False
                continue
            if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
                skip = True
                continue
            if a in ("-MD", "-MMD"):
                continue
            out.append(a)
        print(e["directory"])
        print(shlex.join(out))
        break
PY
)
    [[ -n $command ]] || continue
    directory=$(sed -n 1p <<<"$command")
    flags=$(sed -n 2p <<<"$command")
    checked=$((checked + 1))
    printf '#include "toolkit.h"\n#include "win_types.h"\n#include "win_defs.h"\n' >"$work/boundary.cpp"
    if ! out=$(cd "$directory" && eval "$flags" -E "$work/boundary.cpp" -o /dev/null 2>&1); then
        echo "$port_source: the boundary's headers are not found with its compile command:"
        echo "$out" | head -5
        status=1
    fi
    for header in "$source_dir"/platform/*.h; do
        name=platform/${header##*/}
        printf '#include "%s"\n' "$name" >"$work/framework.cpp"
        if out=$(cd "$directory" && eval "$flags" -E "$work/framework.cpp" -o /dev/null 2>&1); then
            echo "$port_source: $name is reachable with its compile command"
            status=1
        elif ! grep -q "$name" <<<"$out"; then
            echo "$port_source: $name failed for another reason than not being found:"
            echo "$out" | head -5
            status=1
        fi
    done
done
if ((checked == 0)); then
    echo "no port's toolkit source in $build_dir's compilation database"
    exit 1
fi
((status == 0)) && echo "boundary probe: $checked ports find the boundary and no other framework header"
exit $status
