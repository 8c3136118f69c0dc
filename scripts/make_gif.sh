#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Draws docs/velto.gif, the README's animation: the mechanism turning through two crank turns
# from Angle 0 at the window's starting Speed, drawn by velto-pose with the window's own
# renderer (no display needed).
# Usage: scripts/make_gif.sh [LEN1 LEN2 [SPEED]]   (default: 5 20 30, the window's start)
set -euo pipefail
cd "$(dirname "$0")/.."

len1=${1:-5}
len2=${2:-20}
speed=${3:-30}

source scripts/lib/velto_pose_build.sh
build_velto_pose
"$VELTO_POSE" --gif docs/velto.gif --speed "$speed" "$len1" "$len2"
echo "make_gif: wrote docs/velto.gif (LEN1 $len1, LEN2 $len2, Speed $speed)"
