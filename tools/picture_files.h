#pragma once

#include <string>

#include "tools/pose_args.h"

/// Draws the picture the options ask for into their --png and --svg files. Every file is made
/// in full under a temporary name before any is renamed into place, so a FILE that cannot be
/// created or filled leaves no new file behind; `error` then gets one line, "velto-pose: ...",
/// and the result is false.
bool writePictureFiles(const PoseOptions& options, std::string& error);
