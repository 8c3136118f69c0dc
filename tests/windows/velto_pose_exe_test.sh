#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# velto-pose.exe under Wine against velto-pose on Linux, case by case from a table: the same
# standard output byte for byte, the same message on standard error and the same exit
# status, for every text output and for bad arguments; then what only the Windows build
# does: picture options refused in one line with no file made, a closed pipe ending the run
# quietly, a full disk reported.
# Usage: velto_pose_exe_test.sh WINE_RUN... -- VELTO-POSE.EXE LINUX_VELTO_POSE WORK_DIR
# Exits 77 when Wine is missing or the Linux program has not been built (the preset default
# builds it).
set -euo pipefail

source "$(dirname "$0")/wine_test_lib.sh"
wine_arguments "$@"
set -- "${test_arguments[@]}"
exe=$1 linux=$2 work=$3
if [[ ! -x $linux ]]; then
    echo "skipped: no Linux velto-pose at $linux to compare with (cmake --build --preset default)"
    exit 77
fi
wine_ready
rm -rf "$work"
mkdir -p "$work"
cd "$work"


# Windows' C runtime ends standard error's lines with CR LF.
run_windows() {
    set +e
    "${wine_run[@]}" "$exe" "$@" >win.out 2>win.err
    echo $? >win.status
    set -e
    sed -i 's/\r$//' win.err
}
run_linux() {
    set +e
    "$linux" "$@" >linux.out 2>linux.err
    echo $? >linux.status
    set -e
}

# name|arguments, one argument a word; every case is compared with the Linux program.
cases=(
    "one pose|57 10 25"
    "one pose at the last angle|720 1 20"
    "a sweep|--sweep 3 21"
    "a sweep as JSON|--sweep --json 10 25"
    "one pose as JSON|--json 0 5 22"
    "every input|--all"
    "a report as JSON|--report --json 1 20"
    "the version|--version"
    "no arguments|"
    "an unknown option|--bogus 1 2 3"
    "an option glued to its value|--png=x.png 1 5 20"
    "LEN1 out of range|10 11 20"
    "LEN2 out of range|10 5 30"
    "an angle that is no number|ten 5 20"
    "a missing operand|10 5"
    "an operand too many|10 5 22 9"
    "--speed without --gif|--speed 30 5 20"
    "--size without a picture|--size 100x100 1 5 20"
    "options after --|-- --sweep 5 20"
)
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    read -r -a args <<<"${entry#*|}"
    run_windows "${args[@]}"
    run_linux "${args[@]}"
    cmp -s win.out linux.out || fail "$name: standard output differs ($(wc -c <win.out) bytes, Linux $(wc -c <linux.out))"
    cmp -s win.err linux.err || fail "$name: standard error: \"$(head -c 300 win.err)\", Linux \"$(head -c 300 linux.err)\""
    [[ $(<win.status) == $(<linux.status) ]] || fail "$name: exit status $(<win.status), Linux $(<linux.status)"
done

# The report as JSON, byte for byte, for every LEN1 and LEN2 the sliders allow: its angles are
# written to the microdegree, so the C runtime's last bit in atan2 and acos never shows.
for len1 in 1 2 3 4 5 6 7 8 9 10; do
    for len2 in 20 21 22 23 24 25; do
        run_windows --json --report "$len1" "$len2"
        run_linux --json --report "$len1" "$len2"
        cmp -s win.out linux.out ||
            fail "report as JSON, LEN1 $len1 LEN2 $len2: $(diff <(tr , '\n' <win.out) <(tr , '\n' <linux.out) | head -4 | tr '\n' ' ')"
        [[ $(<win.status) == 0 ]] || fail "report as JSON, LEN1 $len1 LEN2 $len2: exit status $(<win.status)"
    done
done

# The text report as on Linux but for its note on the letters, which on Linux points at the
# manual page.
run_windows --report 5 22
run_linux --report 5 22
sed 's/ (velto-pose(1) has the table)\././' linux.out >linux.expected
cmp -s win.out linux.expected || fail "report: differs from Linux's: $(diff win.out linux.expected | head -4 | tr '\n' ' ')"
grep -q 'velto-pose(1)' win.out && fail "report: names the manual page"

# The usage text: Linux's up to the files' paragraph, then what Windows has instead (paths,
# devices, Ctrl+C; no symlinks, FIFOs, signals or manual page).
run_windows --help
run_linux --help
[[ $(<win.status) == 0 ]] || fail "--help: exit status $(<win.status)"
sed -n '/^A FILE of - is standard output/q;p' linux.out >linux.head
sed -n '/^A FILE of - is standard output/q;p' win.out >win.head
cmp -s win.head linux.head || fail "--help: the options differ from Linux's"
cat >win.expected <<'TEXT'
A FILE of - is standard output. A FILE is replaced whole or not at all (through
a temporary file beside it), a file with other hard links is written in place,
a device such as NUL is written straight, and a folder or a read-only file is
refused. A path may use \ or /. -- ends the options.

Exit status: 0 done, 1 the output could not be written, 2 bad arguments or a
FILE that cannot be written. Ctrl+C or Ctrl+Break during a write leaves the old
file as it was.
TEXT
sed -n '/^A FILE of - is standard output/,$p' win.out >win.tail
cmp -s win.tail win.expected || fail "--help: the files' paragraph is \"$(head -c 300 win.tail)\""
grep -qiE 'symlink|FIFO|SIG(INT|TERM|HUP)|\(1\)' win.out && fail "--help: speaks of what Windows has not"

# Pictures: refused in one line, status 2, no file made.
for option in --png --svg; do
    run_windows "$option" picture.out 10 5 22
    [[ $(<win.status) == 2 ]] || fail "$option: exit status $(<win.status), not 2"
    [[ $(wc -l <win.err) == 1 ]] && grep -q "^velto-pose: $option .*this build has no pictures" win.err ||
        fail "$option: standard error is \"$(<win.err)\""
    [[ ! -s win.out ]] || fail "$option: wrote to standard output"
done
run_windows --gif motion.gif 5 22
[[ $(<win.status) == 2 ]] && grep -q "^velto-pose: --gif .*no pictures" win.err ||
    fail "--gif: status $(<win.status), \"$(<win.err)\""
leftover=$(ls -A | grep -v -e '^win\.' -e '^linux\.' || true)
[[ -z $leftover ]] || fail "picture options left files behind: $leftover"

# A reader that goes away ends the run quietly with status 1, as on Linux.
set +e
"${wine_run[@]}" "$exe" --all 2>win.err | head -c 100 >/dev/null
status=${PIPESTATUS[0]}
set -e
[[ $status == 1 ]] || fail "closed pipe: exit status $status, not 1"
[[ ! -s win.err ]] || fail "closed pipe: standard error is \"$(<win.err)\""

# A full disk is reported in one line with status 1.
if [[ -w /dev/full ]]; then
    set +e
    "${wine_run[@]}" "$exe" --all >/dev/full 2>win.err
    status=$?
    set -e
    sed -i 's/\r$//' win.err
    [[ $status == 1 ]] || fail "full disk: exit status $status, not 1"
    [[ $(wc -l <win.err) == 1 ]] && grep -q '^velto-pose: cannot write standard output: ' win.err ||
        fail "full disk: standard error is \"$(<win.err)\""
fi

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "velto-pose.exe: ${#cases[@]} cases as on Linux, pictures refused, pipe and disk errors as on Linux"
