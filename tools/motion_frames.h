// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The mechanism's motion as an animated picture: the crank angles the window's tick steps
// through from Angle 0, each pose drawn as --png draws it, encoded as one GIF.
#pragma once

#include <string>
#include <vector>

#include "tools/pose_args.h"

/// How long each frame is shown, in hundredths of a second: the window's 40 ms tick.
inline constexpr int kMotionFrameDelay = 4;

/// What one animation shows and how big it is.
struct MotionRequest {
    int len1 = 0;                     ///< LEN1, 1 to 10.
    int len2 = 0;                     ///< LEN2, 20 to 25.
    int width = 0;                    ///< Device pixels, as for --png.
    int height = 0;                   ///< Device pixels.
    int speed = kDefaultMotionSpeed;  ///< Within kSpeedArgument.
    bool trace = false;               ///< Draw the paths of H and K under every pose.
    bool labels = false;              ///< Letter every joint and pivot in every frame.
};

/// The Angle of each frame at Speed `speed` (within kSpeedArgument): 0, then each advanced as
/// the window's tick advances it, speed / 10 whole degrees, until 720, on which the last frame
/// rests as the slider holds a larger value to its maximum.
std::vector<int> motionFrameAngles(int speed);

/// The animation as the bytes of a GIF file: one frame per motionFrameAngles(request.speed),
/// each the picture --png draws for that Angle, shown kMotionFrameDelay hundredths of a
/// second, looping forever. Throws std::bad_alloc when the frames do not fit in memory and
/// std::runtime_error if the encoder fails.
std::string motionGif(const MotionRequest& request);
