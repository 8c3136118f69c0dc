// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// writePictureFiles for the Windows build, which has no pictures yet: --png, --svg and --gif
// are refused in one line, and no file is touched.
#include <string>

#include "tools/picture_files.h"
#include "tools/pose_tool.h"

int writePictureFiles(const PoseOptions& options, std::string& error) {
    const std::string_view option = !options.pngPath.empty()   ? "--png"
                                    : !options.svgPath.empty() ? "--svg"
                                                               : "--gif";
    error = "velto-pose: " + std::string(option) +
            " is not available: this build has no pictures (the Linux build draws them)";
    return kExitBadArguments;
}
