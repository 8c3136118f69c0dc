#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# velto-pose.exe under Wine against velto-pose on Linux, case by case from a table: the same
# standard output byte for byte, the same message on standard error and the same exit
# status, for every text output and for bad arguments, bad picture options and files that
# cannot be written (no file left behind); then the pictures, read back by pose_pictures.py
# (python3): each PNG's joints and pivots where the page mapping puts them and within a
# pixel of the Linux picture's, at the default size and at 1600x1000; the GIF with the
# Linux GIF's frames, delays and loop; the SVG parsed, with the Linux SVG's lines and
# circles, and byte for byte the Linux SVG; then a closed pipe ending the run quietly, a full disk reported (for text and a PNG).
# Usage: velto_pose_exe_test.sh WINE_RUN... -- VELTO-POSE.EXE LINUX_VELTO_POSE WORK_DIR
# Exits 77 when Wine or python3 is missing or the Linux program has not been built (the
# preset default builds it).
set -euo pipefail

source "$(dirname "$0")/wine_test_lib.sh"
wine_arguments "$@"
set -- "${test_arguments[@]}"
exe=$1 linux=$2 work=$3
if [[ ! -x $linux ]]; then
    echo "skipped: no Linux velto-pose at $linux to compare with (cmake --build --preset default)"
    exit 77
fi
command -v python3 >/dev/null || { echo "skipped: no python3 to read the pictures back"; exit 77; }
pictures=$(dirname "$(realpath "$0")")/pose_pictures.py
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
    "a picture size too small|--png x.png --size 8x8 1 5 20"
    "a picture size with no height|--png x.png --size 100 10 5 22"
    "a speed too slow|--gif x.gif --speed 5 5 20"
    "--png and --svg to one file|--png a.png --svg a.png 10 5 22"
    "--gif with a pose's three operands|--gif x.gif 10 5 22"
    "--gif with --png|--gif g.gif --png p.png 5 20"
    "a picture in a folder that does not exist|--png no/such/dir/x.png 10 5 22"
    "a picture over a folder|--svg . 10 5 22"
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

leftover=$(ls -A | grep -v -e '^win\.' -e '^linux\.' || true)
[[ -z $leftover ]] || fail "the refused cases left files behind: $leftover"

# Pictures: each drawn by both programs, written whole with status 0 and nothing said.
draw_both() {
    local name=$1 windows_file=$2 linux_file=$3
    shift 3
    run_windows "${@/#FILE/$windows_file}"
    run_linux "${@/#FILE/$linux_file}"
    [[ $(<win.status) == 0 && ! -s win.err ]] ||
        { fail "$name: exit status $(<win.status), \"$(head -c 300 win.err)\""; return 1; }
    [[ $(<linux.status) == 0 ]] || { fail "$name: the Linux program failed"; return 1; }
    [[ -s $windows_file ]] || { fail "$name: no $windows_file"; return 1; }
}
compare() {
    python3 "$pictures" "$@" || fail "pictures differ: $*"
}

# name|size option|pose|the mapping: logical DPI, then the logical origin's device pixel.
# 680x420 is the window's drawing at 96 dpi, its base line 5 px above the bottom edge;
# 1600x1000 draws at 225/96, centred: 3 px in from the left, the base line at
# round((1000 - 420 * 225/96) / 2 + 415 * 225/96) = 980.
png_cases=(
    "the default size||57 10 25|96 0 415"
    "the default size at the last angle||720 1 20|96 0 415"
    "1600x1000|--size 1600x1000|57 10 25|225 3 980"
    "1600x1000 with the paths and letters|--size 1600x1000 --trace --labels|60 10 20|225 3 980"
)
for entry in "${png_cases[@]}"; do
    IFS='|' read -r name size pose mapping <<<"$entry"
    read -r -a size_args <<<"$size"
    read -r -a pose_args <<<"$pose"
    read -r -a mapping_args <<<"$mapping"
    "$linux" --json "${pose_args[@]}" >pose.json
    draw_both "PNG at $name" win.png linux.png --png FILE "${size_args[@]}" "${pose_args[@]}" &&
        compare joints win.png linux.png pose.json "${mapping_args[@]}"
done

# Both programs write SVG with the boundary's one SvgWriter from the same mapping: the same
# document, byte for byte.
if draw_both "SVG" win.svg linux.svg --svg FILE --size 1600x1000 --trace --labels 60 10 20; then
    compare svg win.svg linux.svg
    cmp -s win.svg linux.svg || fail "SVG: not the Linux document ($(wc -c <win.svg) bytes, Linux $(wc -c <linux.svg))"
fi
# The motion without and with the paths (the quantiser's frames), smaller and faster than the
# default to keep the run short.
if draw_both "GIF" win.gif linux.gif --gif FILE --speed 100 5 20; then
    compare gif win.gif linux.gif
    # And as another reader sees them: each frame 4 hundredths of a second.
    if command -v identify >/dev/null; then
        delays=$(identify -format "%T " win.gif)
        [[ $delays =~ ^(4 )+$ ]] || fail "GIF: ImageMagick reads the delays \"${delays:0:40}\", not 4 each"
    fi
fi
if draw_both "GIF with the paths" win_trace.gif linux_trace.gif --gif FILE --size 340x210 \
    --speed 300 --trace 10 20; then
    compare gif win_trace.gif linux_trace.gif
fi

# Two pictures at once, and a picture to standard output.
run_windows --png both.png --svg both.svg 90 5 20
[[ $(<win.status) == 0 && -s both.png && -s both.svg ]] || fail "--png and --svg: status $(<win.status)"
run_windows --png - 90 5 20
[[ $(<win.status) == 0 && $(head -c 8 win.out | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] ||
    fail "--png -: status $(<win.status), no PNG on standard output"
cmp -s win.out both.png || fail "--png - wrote other bytes than --png FILE"

# A reader that goes away ends the run quietly with status 1, as on Linux.
set +e
"${wine_run[@]}" "$exe" --all 2>win.err | head -c 100 >/dev/null
status=${PIPESTATUS[0]}
set -e
[[ $status == 1 ]] || fail "closed pipe: exit status $status, not 1"
[[ ! -s win.err ]] || fail "closed pipe: standard error is \"$(<win.err)\""

# A full disk is reported in one line with status 1, for text and for a picture alike.
if [[ -w /dev/full ]]; then
    for full_args in "--all" "--png - 90 5 20"; do
        read -r -a full_words <<<"$full_args"
        set +e
        "${wine_run[@]}" "$exe" "${full_words[@]}" >/dev/full 2>win.err
        status=$?
        set -e
        sed -i 's/\r$//' win.err
        [[ $status == 1 ]] || fail "full disk, $full_args: exit status $status, not 1"
        [[ $(wc -l <win.err) == 1 ]] && grep -q '^velto-pose: cannot write standard output: ' win.err ||
            fail "full disk, $full_args: standard error is \"$(<win.err)\""
    done
fi

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "velto-pose.exe: ${#cases[@]} cases as on Linux; ${#png_cases[@]} PNGs, an SVG and two GIFs as on Linux; pipe and disk errors as on Linux"
