#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages Velto needs to build, run and test.
# Usage: scripts/deps.sh [run|test] [--check]   (default: test, which is a superset of run and
# adds what the tests need, the Windows build's cross compiler, Wine and NSIS, and the browser
# build's emscripten and Chromium among them); with --check it installs and prints nothing:
# status 0 when every package is installed, else 1
set -euo pipefail

run_packages=(build-essential cmake ninja-build qt6-base-dev qt6-svg-dev qt6-wayland libgl-dev
    libxcb1-dev libxcb-shm0-dev fonts-dejavu-core scdoc libcli11-dev nlohmann-json3-dev
    libgif-dev libimagequant-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick
    desktop-file-utils appstream valgrind linux-perf clang libclang-rt-14-dev graphviz
    dpkg-dev file man-db lintian reuse devscripts
    openbox xterm weston fontconfig fonts-noto-core fonts-liberation2 iproute2 xclip)
# The Windows program: the cross compiler (posix threads, for std::mutex), its resource
# compiler, GoogleTest's sources to build for Windows, Wine to run the tests (with the
# dialog font), and the packages' tools; librsvg's rsvg-convert draws the icon's large images.
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64
    fonts-wine nsis zip unzip librsvg2-bin)
# The program in the browser: Debian's emscripten and node to build it and run the
# framework's tests, fontTools and woff2 for the page's font, Chromium, its WebDriver and
# Selenium for the page's tests.
web_packages=(emscripten nodejs python3-fonttools woff2 chromium chromium-driver python3-selenium)

packages=("${run_packages[@]}")
if [[ "${1:-test}" == test ]]; then
    packages+=("${test_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
[[ "${2:-}" == --check ]] && exit 1

if [[ $(id -u) -eq 0 ]]; then
    echo "deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
    echo "deps: missing Debian packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
