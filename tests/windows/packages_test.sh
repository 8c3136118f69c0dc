#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# The Windows packages: the zip holds its folder with the programs, LICENSE, THIRD-PARTY.txt
# and README.txt; the installer, run silently under Wine (/S), puts the same files in Program
# Files with a Start-menu shortcut and the Add/Remove Programs entry (name, version, publisher,
# uninstaller), the installed velto-pose.exe runs, and the silent uninstall leaves nothing
# of them behind.
# Usage: packages_test.sh WINE_RUN... -- ZIP SETUP VERSION SHORTCUT_NAME SHORTCUT_TARGET PROGRAM...
# Exits 77 when Wine, unzip or a package is missing.
set -euo pipefail

source "$(dirname "$0")/wine_test_lib.sh"
wine_arguments "$@"
set -- "${test_arguments[@]}"
zip=$1 setup=$2 version=$3 shortcut_name=$4 shortcut_target=$5
shift 5
programs=("$@")
files=("${programs[@]/%/.exe}" LICENSE THIRD-PARTY.txt README.txt)

for tool in unzip; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
for package in "$zip" "$setup"; do
    [[ -f $package ]] || { echo "skipped: no package $package (zip and makensis make them)"; exit 77; }
done
wine_ready


# The zip: one folder velto-VERSION holding exactly the files.
listing=$(unzip -Z1 "$zip" | sort)
expected=$( (echo "velto-$version/"; printf "velto-$version/%s\n" "${files[@]}") | sort)
[[ $listing == "$expected" ]] || fail "the zip holds \"$listing\", not \"$expected\""

# The prefix: wine_run.sh's root is the argument after --root.
root=$wine_root
drive_c=$root/prefix/drive_c
install_dir="$drive_c/Program Files/Velto"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velto"
shortcut="$start_menu/$shortcut_name.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velto'

# reg query's value of NAME under the key, or nothing.
reg_value() {
    "${wine_run[@]}" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

"${wine_run[@]}" "$setup" /S || fail "the installer exited with $?"
for file in "${files[@]}" uninstall.exe; do
    [[ -f $install_dir/$file ]] || fail "not installed: $file"
done
for file in "${files[@]}"; do
    cmp -s "$install_dir/$file" <(unzip -p "$zip" "velto-$version/$file") ||
        fail "installed $file differs from the zip's"
done
if [[ -f $shortcut ]]; then
    # A shell link names its target's path; NSIS writes it in UTF-16.
    target_utf16=$(printf '%s' "$shortcut_target" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n')
    od -An -tx1 "$shortcut" | tr -d ' \n' | grep -q "$target_utf16" ||
        grep -q -a "$shortcut_target" "$shortcut" ||
        fail "the shortcut does not name $shortcut_target"
else
    fail "no Start-menu shortcut \"$shortcut_name\""
fi
[[ $(reg_value DisplayName) == Velto ]] || fail "DisplayName is \"$(reg_value DisplayName)\""
[[ $(reg_value DisplayVersion) == "$version" ]] ||
    fail "DisplayVersion is \"$(reg_value DisplayVersion)\", not $version"
[[ $(reg_value Publisher) == "the Velto developers" ]] ||
    fail "Publisher is \"$(reg_value Publisher)\""
[[ $(reg_value UninstallString) == '"C:\Program Files\Velto\uninstall.exe"' ]] ||
    fail "UninstallString is \"$(reg_value UninstallString)\""
installed_version=$("${wine_run[@]}" "$install_dir/velto-pose.exe" --version | tr -d '\r')
[[ $installed_version == "velto-pose $version" ]] ||
    fail "the installed velto-pose.exe says \"$installed_version\""

# The uninstaller copies itself out of the folder it removes and runs from there, so its
# first process ends at once: the result is awaited.
"${wine_run[@]}" "$install_dir/uninstall.exe" /S || fail "the uninstaller exited with $?"
deadline=$((SECONDS + 60))
while [[ -e $install_dir || -e $start_menu || -n $(reg_value DisplayName) ]] &&
    ((SECONDS < deadline)); do
    sleep 0.2
done
[[ ! -e $install_dir ]] || fail "left behind: $(ls -A "$install_dir" | tr '\n' ' ')"
[[ ! -e $start_menu ]] || fail "the Start-menu folder is left behind"
[[ -z $(reg_value DisplayName) ]] || fail "the Uninstall key is left behind"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "zip and installer: ${#files[@]} files, shortcut, Add/Remove Programs entry; uninstalled whole"
