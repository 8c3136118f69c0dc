// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/motion_frames.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <span>

#include "model/animation.h"
#include "model/linkage.h"
#include "platform/image_dc.h"
#include "tools/gif_animation.h"
#include "render/pose_picture.h"

// Steps the crank angle from its minimum to its maximum and encodes the pose at each step as one
// GIF frame. motionGif takes its angles from motionFrameAngles, draws each on a fresh image and
// copies the rows into one pixel buffer that is reused from frame to frame.
std::vector<int> motionFrameAngles(int speed) {
    std::vector<int> angles{kAnglePositionMin};
    while (angles.back() != kAnglePositionMax) {
        // The loop ends only on the exact maximum, so an overshoot is cut back to it: at Speed 70,
        // 714 is followed by 720, not 721.
        angles.push_back(std::min(AdvanceAngle(angles.back(), speed), kAnglePositionMax));
    }
    return angles;
}

std::string motionGif(const MotionRequest& request) {
    GifAnimation animation(request.width, request.height, kMotionFrameDelay);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(request.width) *
                                      static_cast<std::size_t>(request.height));
    const int dpi = pictureMapping(request.width, request.height).logicalDpi;
    for (const int angle : motionFrameAngles(request.speed)) {
        CImageDC image(request.width, request.height, kPictureBackground, 1.0, dpi);
        // An image the toolkit could not allocate is a null one.
        if (image.PixelWidth() == 0) {
            throw std::bad_alloc();
        }
        drawPosePicture(image, PictureRequest{angle, request.len1, request.len2, request.width,
                                              request.height, request.trace, request.labels});
        const auto width = static_cast<std::size_t>(request.width);
        for (int y = 0; y < request.height; ++y) {
            // Rows are packed without gaps: at width 200, row 3 starts at pixel 600.
            std::copy_n(image.PixelRow(y), width,
                        pixels.begin() + static_cast<std::ptrdiff_t>(width * y));
        }
        animation.addFrame(pixels);
    }
    return animation.finish();
}
