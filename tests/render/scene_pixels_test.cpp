// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The picture of a pose in pixels, on the Qt port: the dots where the mapping puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/animation.h"
#include "model/linkage.h"
#include "platform/image_dc.h"
#include "render/scene.h"
#include "tests/render/scene_cases.h"
#include "tests/support/probes.h"

namespace {

// Device pixel of a logical point under MM_LOMETRIC at 96 dpi with the origin at (0, 414).
POINT Device(int lx, int ly) {
    const double s = 96.0 / 254.0;
    return {static_cast<LONG>(std::lround(lx * s)), static_cast<LONG>(std::lround(414 - ly * s))};
}

TEST(ScenePixels, PivotDotsLieWhereTheMappingPutsThem) {
    CImageDC image(kClient.Width(), kClient.Height());
    LinkageState pose{};
    SolveLinkage(90, 5, 20, pose);
    DrawScene(image, DrawingArea(kClient), pose);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    const struct {
        const char* name;
        POINT at;
        COLORREF colour;
    } probes[] = {
        {"crank pivot O", Device(375, 375), black},
        {"rocker pivot Q", Device(825, 750), black},
        {"follower pivot T", Device(1275, 225), black},
        {"coupler point H", Device(1275, 450), black},
        // 4 pixels from O's centre: inside its 3 mm (11 px) dot.
        {"inside the O dot", {Device(375, 375).x + 4, Device(375, 375).y}, black},
        // 9 pixels left of O: past the dot's radius and clear of the strut.
        {"beside the O dot", {Device(375, 375).x - 9, Device(375, 375).y - 3}, white},
        {"empty top left", {20, 20}, white},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(PixelAt(image, p.at.x, p.at.y), p.colour) << "at " << p.at.x << ", " << p.at.y;
    }
}

// The moving joints' dots lie where the solver puts them, mapped: for each pose, the centres
// of P, G and H are black, and a ring just past each dot's radius is white where no link
// crosses it (at least half of it, as two or three links leave each joint).
TEST(ScenePixels, MovingJointDotsLieOnTheSolvedPointsForEveryPose) {
    for (const PoseCase& c : kPoses) {
        SCOPED_TRACE(Name(c));
        CImageDC image(kClient.Width(), kClient.Height());
        LinkageState pose{};
        SolveLinkage(c.angle, c.len1, c.len2, pose);
        DrawScene(image, DrawingArea(kClient), pose);
        const struct {
            const char* name;
            Point at;
            double radius;  // pixels: the pen's width at 96 dpi, halved
        } joints[] = {{"P", pose.crankPin, 15 * 96.0 / 254},
                      {"G", pose.rockerEnd, 15 * 96.0 / 254},
                      {"H", pose.couplerPoint, 25 * 96.0 / 254}};
        for (const auto& j : joints) {
            SCOPED_TRACE(j.name);
            const POINT centre = Device(ToLogical(j.at.x), ToLogical(j.at.y));
            EXPECT_EQ(PixelAt(image, centre.x, centre.y), RGB(0, 0, 0));
            int white = 0;
            constexpr int kRing = 24;
            for (int i = 0; i < kRing; ++i) {
                const double a = 2 * 3.14159265358979 * i / kRing;
                const int x =
                    centre.x + static_cast<int>(std::lround((j.radius + 3) * std::cos(a)));
                const int y =
                    centre.y + static_cast<int>(std::lround((j.radius + 3) * std::sin(a)));
                white += PixelAt(image, x, y) == RGB(255, 255, 255) ? 1 : 0;
            }
            EXPECT_GE(white, kRing / 2);
        }
    }
}

}  // namespace
