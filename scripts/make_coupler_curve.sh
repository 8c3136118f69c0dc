#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Draws docs/coupler-curve.png, the README's picture of the coupler curve: the mechanism at
# one pose over the paths its coupler point H and follower tip K trace in a crank turn, drawn
# by velto-pose with the window's own renderer (no display needed).
# Usage: scripts/make_coupler_curve.sh [ANGLE LEN1 LEN2]   (default: 60 10 20)
set -euo pipefail
cd "$(dirname "$0")/.."

angle=${1:-60}
len1=${2:-10}
len2=${3:-20}

source scripts/lib/velto_pose_build.sh
build_velto_pose
"$VELTO_POSE" --png docs/coupler-curve.png --trace "$angle" "$len1" "$len2"
echo "make_coupler_curve: wrote docs/coupler-curve.png (ANGLE $angle, LEN1 $len1, LEN2 $len2)"
