# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
# Builds velto-pose for the scripts that draw the README's pictures. Source this file from the
# repository's root.
#   build_velto_pose   installs the run packages, builds velto-pose, sets VELTO_POSE to it

build_velto_pose() {
    scripts/deps.sh run
    cmake --preset default >/dev/null
    cmake --build --preset default --target velto-pose >/dev/null
    VELTO_POSE=build/default/tools/velto-pose
    mkdir -p docs
}
