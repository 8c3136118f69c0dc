#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Checks CI runs after the main test suite: the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (offscreen and Xvfb tests included, leaks checked), the long
# monkey, and a bounded fuzz of velto-pose's arguments. The normal suite has already run the
# soak, valgrind, the short monkey and the footprint test (labels soak, valgrind, monkey, xvfb).
# Environment: MONKEY_EVENTS (5000), MONKEY_SEED (the monkey's default), FUZZ_SECONDS (60).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
jobs=$(nproc)
passed=0
failed=0
step() {  # step NAME COMMAND...: runs one check and counts it
    local name=$1
    shift
    echo "=== $name"
    if "$@"; then
        echo "=== $name: passed"
        passed=$((passed + 1))
    else
        echo "=== $name: FAILED"
        failed=$((failed + 1))
    fi
}

# Sanitizers: halt on the first report, check leaks at exit, print UB with a stack.
# strict_string_checks stays off: libxkbcommon strndup()s key names out of unterminated X
# replies, which is correct and which that option reports.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/reliability/lsan.supp:print_suppressions=0

asan_suite() {
    cmake --preset asan -DVELTO_BUILD_BENCH=OFF >/dev/null
    cmake --build --preset asan -j"$jobs"
    # Valgrind cannot run a sanitized program (the memcheck test is not registered there).
    ctest --preset asan -j"$jobs" -LE valgrind
}

fuzz() {
    local dir=build/fuzz corpus
    cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELTO_FUZZ=ON -DVELTO_BUILD_BENCH=OFF >/dev/null
    cmake --build "$dir" --target pose_args_fuzz -j"$jobs"
    # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
    corpus=$(mktemp -d)
    local log=$dir/fuzz.log status=0
    "$dir/tests/fuzz/pose_args_fuzz" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -dict=tests/fuzz/pose_args.dict \
        -artifact_prefix="$dir/" "$corpus" tests/fuzz/corpus >"$log" 2>&1 || status=$?
    rm -rf "$corpus"
    grep -E '^Done [0-9]+ runs|stat::number_of_executed_units' "$log" || true
    if [[ $status -ne 0 ]]; then
        tail -n 60 "$log"
        echo "fuzz: a finding is saved in $dir/ (crash-*, timeout-* or leak-*)"
        return 1
    fi
}

monkey() {
    bash tests/reliability/monkey.sh build/asan/app/velto "${MONKEY_EVENTS:-5000}"
}

step "sanitizers: the whole test suite under the asan preset" asan_suite
step "fuzz: velto-pose's arguments for ${FUZZ_SECONDS:-60} s" fuzz
step "monkey: ${MONKEY_EVENTS:-5000} events on the sanitized velto" monkey

echo "reliability: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
