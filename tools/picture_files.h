// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tools/pose_args.h"

/// Draws the pictures the options ask for and writes them to their --png, --svg and --gif
/// files, by OutputFile's rules, in four steps: every picture is made in memory; every file
/// is made ready (temporary file made, device opened); every file is written (a temporary
/// synced and closed, a device or FIFO written straight); and last each is put in place,
/// first the files written in place, then the renames. A failure in the first three steps
/// leaves every old file as it was and no temporary file behind. A failure in the last, which
/// only the kernel can bring about (a rename refused, a disk error in an in-place write),
/// leaves the files put in place before it with their new pictures, the failed one and the
/// rest with their old contents, and says which were written. Returns the exit status; on
/// failure `error` gets one line, "velto-pose: ...".
int writePictureFiles(const PoseOptions& options, std::string& error);
