// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto-pose --gif run as a process: the file it writes decodes to the whole motion, and its
// frames are the pictures velto-pose --png writes for their poses, at the angles the window's
// tick steps through. Its bad arguments are rows
// of the one table in pose_process_test.cpp; how it writes, rows of output_file_process_test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/gif_reader.h"
#include "tests/tools/process_runner.h"
#include "tests/tools/temp_dir.h"

namespace {

const std::string kPose = VELTO_POSE_PATH;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What velto-pose --png writes for one pose at one size, as 0x00RRGGBB pixels.
std::vector<std::uint32_t> PngOfPose(const std::string& size, int angle, int len1, int len2,
                                     const std::vector<std::string>& drawn) {
    std::vector<std::string> args{"--png", "-", "--size", size};
    args.insert(args.end(), drawn.begin(), drawn.end());
    args.insert(args.end(), {std::to_string(angle), std::to_string(len1), std::to_string(len2)});
    const ProcessResult r = runProcess(kPose, args);
    const QImage image =
        QImage::fromData(QByteArray(r.out.data(), static_cast<int>(r.out.size())), "PNG")
            .convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            pixels.push_back(row[x] & 0xffffff);
        }
    }
    return pixels;
}

// Plain, and with the points' letters, which move with their joints from frame to frame.
class VeltoPoseGif : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(VeltoPoseGif, WritesTheWholeMotionWithoutADisplay) {
    const std::vector<std::string>& drawn = GetParam();
    const TempDir dir;
    std::vector<std::string> args{"--gif",  dir.file("motion.gif"), "--speed", "70", "--size",
                                  "400x300"};
    args.insert(args.end(), drawn.begin(), drawn.end());
    args.insert(args.end(), {"5", "20"});
    const ProcessResult r =
        runProcessWithout(kPose, args, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"motion.gif"});
    const std::string gif = Contents(dir.file("motion.gif"));
    // The crank advances 7 whole degrees a frame from 0 and rests on 720 after a shorter step.
    std::vector<int> angles;
    for (int angle = 0; angle < 720; angle += 7) {
        angles.push_back(angle);
    }
    angles.push_back(720);
    // Every tenth frame, and the last two around the shorter step.
    std::vector<std::size_t> compared;
    for (std::size_t i = 0; i < angles.size(); i += 10) {
        compared.push_back(i);
    }
    compared.push_back(angles.size() - 2);
    compared.push_back(angles.size() - 1);
    std::map<std::size_t, std::vector<std::uint32_t>> shown;
    std::string why;
    const auto movie = readGif(
        gif,
        [&](std::size_t i, const std::vector<std::uint32_t>& canvas) {
            if (std::find(compared.begin(), compared.end(), i) != compared.end()) {
                shown[i] = canvas;
            }
        },
        why);
    ASSERT_TRUE(movie) << why;
    EXPECT_EQ(movie->frames.size(), angles.size());
    EXPECT_EQ(movie->width, 400);
    EXPECT_EQ(movie->height, 300);
    for (const std::size_t i : compared) {
        SCOPED_TRACE("angle " + std::to_string(angles[i]));
        const std::vector<std::uint32_t> png = PngOfPose("400x300", angles[i], 5, 20, drawn);
        ASSERT_EQ(png.size(), shown[i].size());
        EXPECT_TRUE(png == shown[i]) << "the frame differs from velto-pose --png";
    }
}

INSTANTIATE_TEST_SUITE_P(Motion, VeltoPoseGif,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"--labels"}),
                         [](const auto& info) {
                             return info.param.empty() ? std::string("Plain")
                                                       : std::string("Labelled");
                         });

}  // namespace
