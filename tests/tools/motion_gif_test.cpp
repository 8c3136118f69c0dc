// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto-pose's animation: the angles its frames step through, and the GIF decoded with giflib
// and composed frame by frame as a viewer shows it, against the picture --png draws.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "model/linkage.h"
#include "model/linkage_params.h"
#include "platform/image_dc.h"
#include "tests/tools/gif_reader.h"
#include "tools/gif_animation.h"
#include "tools/motion_frames.h"
#include "render/pose_picture.h"

namespace {

// One motion speed with the angles expected from it. The last two angles are held separately from
// the step because the final interval may be shorter than the others.
struct AnglesCase {
    const char* name;
    int speed;
    int step;
    std::size_t frames;
    std::vector<int> lastTwo;
};

// The frame count follows from the step: 720 / 3 + 1 = 241. Where the step does not divide 720,
// the end is an extra frame: speed 70 steps by 7, reaches 714 after 102 steps (103 frames with
// angle 0), and 720 makes 104.
const AnglesCase kAnglesCases[] = {
    {"DefaultSpeedStepsThreeDegreesTo720", kDefaultMotionSpeed, 3, 241, {717, 720}},
    {"SlowestSpeedStepsOneDegree", kSpeedArgument.min, 1, 721, {719, 720}},
    {"SpeedIsTruncatedToWholeDegrees", 19, 1, 721, {719, 720}},
    {"StepThatOvershootsRestsOn720", 70, 7, 104, {714, 720}},
    {"FastestSpeedStepsThirtyDegrees", kSpeedArgument.max, 30, 25, {690, 720}},
};

TEST(MotionFrameAngles, StepFromZeroAsTheTickAdvancesTheCrank) {
    for (const AnglesCase& c : kAnglesCases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> angles = motionFrameAngles(c.speed);
        // An assertion, because front() and end() - 2 below need at least two angles.
        ASSERT_EQ(angles.size(), c.frames);
        EXPECT_EQ(angles.front(), 0);
        EXPECT_EQ(std::vector<int>(angles.end() - 2, angles.end()), c.lastTwo);
        // Stops before the last interval, which may be short: from 714 to 720 is 6, not 7.
        for (std::size_t i = 1; i + 1 < angles.size(); ++i) {
            EXPECT_EQ(angles[i] - angles[i - 1], c.step) << i;
        }
    }
}

// The picture --png draws for one pose, as 0x00RRGGBB pixels.
std::vector<std::uint32_t> PngPixels(const MotionRequest& r, int angle) {
    CImageDC image(r.width, r.height, kPictureBackground, 1.0,
                   pictureMapping(r.width, r.height).logicalDpi);
    drawPosePicture(image, PictureRequest{angle, r.len1, r.len2, r.width, r.height, r.trace});
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < r.height; ++y) {
        const std::uint32_t* row = image.PixelRow(y);
        for (int x = 0; x < r.width; ++x) {
            // Drops the top byte. Pixels are gathered row by row, the order of the decoded canvas,
            // so equal indices in Compare mean the same place.
            pixels.push_back(row[x] & 0xffffff);
        }
    }
    return pixels;
}

// The largest channel difference between two pictures, and where the first such pixel lies.
struct Difference {
    int worst = 0;
    std::size_t at = 0;
};

Difference Compare(const std::vector<std::uint32_t>& shown,
                   const std::vector<std::uint32_t>& drawn) {
    Difference d;
    for (std::size_t i = 0; i < shown.size() && i < drawn.size(); ++i) {
        const int error = channelDifference(shown[i], drawn[i]);
        // Strictly greater, so a later pixel with the same error does not move the reported place.
        // Identical pictures leave worst and at both 0.
        if (error > d.worst) {
            d = {error, i};
        }
    }
    return d;
}

// The frame after which the rocker first swings back: its angle about Q changes direction.
std::size_t RockerTurnsBack(const MotionRequest& r) {
    const std::vector<int> angles = motionFrameAngles(r.speed);
    std::vector<double> swing;
    for (const int angle : angles) {
        LinkageState s;
        SolveLinkage(angle, static_cast<float>(r.len1), static_cast<float>(r.len2), s);
        swing.push_back(std::atan2(s.rockerEnd.y - kLinkageParams.rockerPivot.y,
                                   s.rockerEnd.x - kLinkageParams.rockerPivot.x));
    }
    for (std::size_t i = 1; i + 1 < swing.size(); ++i) {
        // Two successive changes of opposite sign have a negative product: swings 1.0, 1.2, 1.1
        // give 0.2 times -0.1, so the middle frame is returned. A pause gives 0 and does not count
        // as a turn.
        if ((swing[i] - swing[i - 1]) * (swing[i + 1] - swing[i]) < 0) {
            return i;
        }
    }
    // No turn found. The loop starts at 1, so 0 cannot be mistaken for a real result.
    return 0;
}

struct Decoded {
    GifMovie movie;
    // Only chosen frames are kept because a canvas is large: 700 x 450 pixels of 4 bytes are 1.26
    // MB, about 131 MB over 104 frames.
    std::map<std::size_t, std::vector<std::uint32_t>> canvases;  // after the frames asked for
};

Decoded Decode(const std::string& bytes, const std::vector<std::size_t>& keep) {
    Decoded d;
    std::string why;
    const auto movie = readGif(
        bytes,
        [&](std::size_t i, const std::vector<std::uint32_t>& canvas) {
            if (std::find(keep.begin(), keep.end(), i) != keep.end()) {
                d.canvases[i] = canvas;
            }
        },
        why);
    // Not an assertion, since those cannot be used in a function that returns a value. After a
    // failure the movie stays empty, and the caller's check of the frame count ends the test.
    EXPECT_TRUE(movie) << why;
    if (movie) {
        d.movie = *movie;
    }
    return d;
}

struct MotionCase {
    const char* name;
    MotionRequest request;
    int bound;  // the largest channel difference allowed from the --png picture
};

// The second case also covers a short last step, as speed 70 goes from 714 to 720.
const MotionCase kMotionCases[] = {
    {"GreysAtTheDefaultSizeAreExact", {5, 20, kDefaultPictureWidth, kDefaultPictureHeight}, 0},
    {"GreysOfTheLongestLinksAreExact", {10, 25, 700, 450, 70}, 0},
    {"TraceIsWithinTheQuantisationBound",
     {10, 20, kDefaultPictureWidth, kDefaultPictureHeight, kDefaultMotionSpeed, true},
     kGifQuantisationBound},
};

class MotionGifTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(MotionGifTest, FramesShowThePngPicturesOfTheirPoses) {
    const MotionRequest& r = GetParam().request;
    const std::vector<int> angles = motionFrameAngles(r.speed);
    // The order matters: the turning frame is read back below as frames[2]. For 241 frames the
    // middle is 120, angle 360.
    const struct {
        const char* name;
        std::size_t frame;
    } frames[] = {{"first", 0},
                  {"middle", angles.size() / 2},
                  {"rocker turns back", RockerTurnsBack(r)},
                  {"last", angles.size() - 1}};
    std::vector<std::size_t> keep;
    for (const auto& f : frames) {
        keep.push_back(f.frame);
    }
    const Decoded d = Decode(motionGif(r), keep);
    // Must hold before the canvases are looked up: with as many frames as angles, each index in
    // keep has been visited, so at() finds it.
    ASSERT_EQ(d.movie.frames.size(), angles.size());
    EXPECT_EQ(d.movie.width, r.width);
    EXPECT_EQ(d.movie.height, r.height);
    // A file without a loop block fails here too, as an empty optional does not equal 0.
    EXPECT_EQ(d.movie.loopCount, 0);
    for (const GifFrameInfo& f : d.movie.frames) {
        EXPECT_EQ(f.delay, kMotionFrameDelay);
        // Each frame is drawn over the one before, so an error left by an early frame can still
        // show in the later canvases compared below.
        EXPECT_EQ(f.disposal, DISPOSE_DO_NOT);
    }
    // Without a turn this entry would merely repeat the first frame.
    ASSERT_GT(frames[2].frame, 0U);
    for (const auto& f : frames) {
        SCOPED_TRACE(std::string(f.name) + ", angle " + std::to_string(angles[f.frame]));
        // The index is turned back into a position for the message: at width 700, index 1405 is x
        // 5, y 2.
        const Difference diff = Compare(d.canvases.at(f.frame), PngPixels(r, angles[f.frame]));
        EXPECT_LE(diff.worst, GetParam().bound)
            << "at x " << diff.at % static_cast<std::size_t>(r.width) << ", y "
            << diff.at / static_cast<std::size_t>(r.width);
    }
}

// The case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(MotionGif, MotionGifTest, ::testing::ValuesIn(kMotionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
