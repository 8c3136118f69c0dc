// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tools/pose_args.h"

/// Draws the pictures the options ask for and writes them to their --png, --svg and --gif
/// files, by OutputFile's rules. Every picture is made in memory before any file is touched,
/// and every file is ready (temporary file made, device opened) before any is written. Returns the
/// exit status; on failure `error` gets one line, "velto-pose: ...", and no file is left behind.
int writePictureFiles(const PoseOptions& options, std::string& error);
