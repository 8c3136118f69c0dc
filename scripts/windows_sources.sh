#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Fetches the C sources of the picture libraries velto-pose links on Linux (giflib, the GIF
# encoder; libimagequant, its quantiser) from Debian's own source packages, unpacked with
# Debian's patches, for the Windows build to compile with the cross compiler: Debian has no
# mingw-w64 build of either. Does nothing when they are there already.
# Usage: scripts/windows_sources.sh [FOLDER]   (default: build/windows-sources)
# apt-get reads a sources file and package lists of this script's own, inside FOLDER, so the
# machine's apt configuration is neither used nor changed; apt checks the archive's signature.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-build/windows-sources}")
packages=(giflib libimagequant)

have_all() {
    local p
    for p in "${packages[@]}"; do
        [[ -f "$folder/$p/.unpacked" ]] || return 1
    done
}
have_all && exit 0

for tool in apt-get dpkg-source; do
    if ! command -v "$tool" >/dev/null; then
        echo "windows_sources: no $tool (scripts/deps.sh test installs dpkg-dev)" >&2
        exit 1
    fi
done
apt_dir="$folder/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/debian.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o Dir::Etc::SourceList="$apt_dir/debian.sources" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
    -o Dir::State::status=/dev/null -o APT::Sandbox::User=root)
echo "windows_sources: fetching ${packages[*]} from Debian's source archive into $folder"
apt-get "${apt_options[@]}" -qq update
for p in "${packages[@]}"; do
    [[ -f "$folder/$p/.unpacked" ]] && continue
    download="$folder/download/$p"
    rm -rf "$download" "$folder/$p"
    mkdir -p "$download"
    (cd "$download" && apt-get "${apt_options[@]}" -qq source --download-only "$p")
    # apt-get checked each file against the archive's signed index; the uploader's own
    # signature on the .dsc would need debian-keyring, which adds nothing to that.
    dpkg-source --no-check -x "$download"/*.dsc "$folder/$p" >/dev/null
    # dpkg-source leaves a copy of the upstream tarball beside what it unpacked.
    rm -f "$folder/${p}"_*.orig.tar.*
    touch "$folder/$p/.unpacked"
done
