// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tools/pose_args.h"

class OutputStream;

/// Exit status when everything was written.
inline constexpr int kExitSuccess = 0;
/// Exit status when standard output could not be written (a closed pipe, a full disk), for
/// text and pictures alike.
inline constexpr int kExitOutputFailed = 1;
/// Exit status for arguments parseArguments rejects, and for a FILE given twice.
inline constexpr int kExitBadArguments = 2;
/// Exit status when a picture's FILE (other than standard output) cannot be written: like a
/// bad argument, it is the FILE named on the command line that cannot be used.
inline constexpr int kExitFileFailed = 2;

/// Carries out valid options, writing text to `out` and flushing it, pictures to their files;
/// returns the exit status. When something cannot be written, `error` gets one line of text
/// ("velto-pose: ...", no newline) for stderr (none for a closed pipe), and no FILE is left
/// behind.
int runPoseTool(const PoseOptions& options, OutputStream& out, std::string& error);
