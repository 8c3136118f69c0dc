#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
#
# The Windows packages: the zip holds its folder with the programs, LICENSE, THIRD-PARTY.txt
# and README.txt;
# the installer, run silently under Wine (/S), once for every user (/AllUsers: Program Files)
# and once for the current user (/CurrentUser: their own programs folder), puts the same files
# there with a shortcut straight in the Start menu's Programs and the Add/Remove Programs
# entry (name, version, publisher, an uninstaller told which install it removes), the
# installed velto-pose.exe runs, and the silent uninstall leaves nothing of them behind.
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

# README.txt: the README's part for Windows users, under a title with the version, in Windows'
# line ends, naming every item the program adds to the system menu.
readme=$(unzip -p "$zip" "velto-$version/README.txt")
[[ $(head -1 <<<"$readme") == "Velto $version for Windows"$'\r' ]] ||
    fail "README.txt begins \"$(head -1 <<<"$readme")\""
[[ $(grep -c $'\r$' <<<"$readme") == $(wc -l <<<"$readme") ]] || fail "README.txt has lines without CR LF"
for item in "About Velto..." "Trace Coupler Point" "Label Points" "Show Values" "Copy Picture"; do
    grep -qF "\"$item\"" <<<"$readme" || fail "README.txt does not name \"$item\""
done

# The prefix: wine_run.sh's root is the argument after --root.
root=$wine_root
drive_c=$root/prefix/drive_c
# The prefix's own user, whose name is the one running the tests.
wine_user=$(cd "$drive_c/users" && ls | grep -vx Public | head -1)
user_dir=$drive_c/users/$wine_user

# reg query's value of NAME under KEY, or nothing.
reg_value() {
    "${wine_run[@]}" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# MODE (AllUsers or CurrentUser), then where that install puts the programs (as Windows names
# it and in the prefix), the shortcut, and the uninstall key.
check_install() {
    local mode=$1 windows_dir=$2 install_dir=$3 shortcut=$4 key=$5
    "${wine_run[@]}" "$setup" /S "/$mode" || fail "$mode: the installer exited with $?"
    for file in "${files[@]}" uninstall.exe; do
        [[ -f $install_dir/$file ]] || fail "$mode: not installed: $file"
    done
    for file in "${files[@]}"; do
        cmp -s "$install_dir/$file" <(unzip -p "$zip" "velto-$version/$file") ||
            fail "$mode: installed $file differs from the zip's"
    done
    if [[ -f $shortcut ]]; then
        # A shell link names its target's path; NSIS writes it in UTF-16.
        target_utf16=$(printf '%s' "$shortcut_target" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n')
        od -An -tx1 "$shortcut" | tr -d ' \n' | grep -q "$target_utf16" ||
            grep -q -a "$shortcut_target" "$shortcut" ||
            fail "$mode: the shortcut does not name $shortcut_target"
    else
        fail "$mode: no shortcut \"$shortcut_name\" straight in the Start menu's Programs"
    fi
    [[ ! -d $(dirname "$shortcut")/Velto ]] || fail "$mode: a Start-menu folder for one shortcut"
    [[ $(reg_value "$key" DisplayName) == Velto ]] ||
        fail "$mode: DisplayName is \"$(reg_value "$key" DisplayName)\""
    [[ $(reg_value "$key" DisplayVersion) == "$version" ]] ||
        fail "$mode: DisplayVersion is \"$(reg_value "$key" DisplayVersion)\", not $version"
    [[ $(reg_value "$key" Publisher) == "the Velto developers" ]] ||
        fail "$mode: Publisher is \"$(reg_value "$key" Publisher)\""
    [[ $(reg_value "$key" UninstallString) == "\"$windows_dir\\uninstall.exe\" /$mode" ]] ||
        fail "$mode: UninstallString is \"$(reg_value "$key" UninstallString)\""
    installed_version=$("${wine_run[@]}" "$install_dir/velto-pose.exe" --version | tr -d '\r')
    [[ $installed_version == "velto-pose $version" ]] ||
        fail "$mode: the installed velto-pose.exe says \"$installed_version\""

    # The uninstaller copies itself out of the folder it removes and runs from there, so its
    # first process ends at once: the result is awaited.
    "${wine_run[@]}" "$install_dir/uninstall.exe" "/$mode" /S ||
        fail "$mode: the uninstaller exited with $?"
    deadline=$((SECONDS + 60))
    while [[ -e $install_dir || -e $shortcut || -n $(reg_value "$key" DisplayName) ]] &&
        ((SECONDS < deadline)); do
        sleep 0.2
    done
    [[ ! -e $install_dir ]] || fail "$mode: left behind: $(ls -A "$install_dir" | tr '\n' ' ')"
    [[ ! -e $shortcut ]] || fail "$mode: the shortcut is left behind"
    [[ -z $(reg_value "$key" DisplayName) ]] || fail "$mode: the Uninstall key is left behind"
}

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Velto'
# For every user: Program Files, the common Start menu, HKLM.
check_install AllUsers 'C:\Program Files\Velto' "$drive_c/Program Files/Velto" \
    "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$shortcut_name.lnk" \
    "HKLM\\$uninstall_key"
# For the current user alone: their own programs folder, their Start menu, HKCU.
check_install CurrentUser "C:\\users\\$wine_user\\AppData\\Local\\Programs\\Velto" \
    "$user_dir/AppData/Local/Programs/Velto" \
    "$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$shortcut_name.lnk" \
    "HKCU\\$uninstall_key"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "zip and installer: ${#files[@]} files, shortcut, Add/Remove Programs entry, for every user and for the current user; uninstalled whole"
