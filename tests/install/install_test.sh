#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and checks what lands there: the programs, the
# launcher, the icon theme's images, the metainfo, the manual pages and the copyright file,
# each passing its validator.
# Usage: install_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
here=$(dirname "$0")
source "$here/../../scripts/lib/check.sh"
require_tools desktop-file-validate appstreamcli man file zcat
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

source "$here/installed_checks.sh"
check_installed "$prefix" "$id" "$version"
check_summary
