#pragma once

#include "tools/pose_args.h"

class OutputStream;

/// Exit status when everything was written.
inline constexpr int kExitSuccess = 0;
/// Exit status when the output could not be written (a closed pipe, a full disk).
inline constexpr int kExitOutputFailed = 1;
/// Exit status for arguments parseArguments rejects.
inline constexpr int kExitBadArguments = 2;

/// Carries out valid options, writing to `out` and flushing it; returns the exit status.
int runPoseTool(const PoseOptions& options, OutputStream& out);
