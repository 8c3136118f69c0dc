// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The picture's extent over every pose the sliders allow, and its placement in a drawing area.
#include "render/picture_placement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/linkage.h"
#include "render/scene.h"

namespace {

// The furthest ink of a set of strokes on each side (logical units): the points with their
// pens' half widths, unrounded.
struct Ink {
    double left = 1e9;
    double bottom = 1e9;
    double right = -1e9;
    double top = -1e9;
    void Add(const SceneStrokes& strokes) {
        for (const SceneStroke& s : strokes) {
            const double half = s.penWidth / 2.0;
            for (int i = 0; i < s.count; ++i) {
                const POINT p = s.points[static_cast<std::size_t>(i)];
                left = std::min(left, p.x - half);
                right = std::max(right, p.x + half);
                bottom = std::min(bottom, p.y - half);
                top = std::max(top, p.y + half);
            }
        }
    }
};

// Every pose the sliders allow, at `scale`.
Ink InkOfEveryPose(double scale) {
    Ink ink;
    LinkageState pose;
    for (int angle = kAnglePositionMin; angle <= kAnglePositionMax; ++angle) {
        for (int len1 = 1; len1 <= 10; ++len1) {
            for (int len2 = 20; len2 <= 25; ++len2) {
                SolveLinkage(angle, static_cast<float>(len1), static_cast<float>(len2), pose);
                ink.Add(SceneStrokesOf(pose, scale));
            }
        }
    }
    return ink;
}

TEST(PictureExtent, HoldsEveryPosesStrokesAndIsTightOnEachSide) {
    const Ink ink = InkOfEveryPose(1.0);
    // The crank pin's 3 mm dot at LEN1 10, ANGLE 180 (x 225) on the left, the links' 0.7 mm
    // pen at the supports' feet (y 75), the follower's tip (x 1760) and the rocker's support
    // (y 1050).
    EXPECT_DOUBLE_EQ(ink.left, 210.0);
    EXPECT_DOUBLE_EQ(ink.bottom, 71.5);
    EXPECT_DOUBLE_EQ(ink.right, 1763.5);
    EXPECT_DOUBLE_EQ(ink.top, 1053.5);
    EXPECT_GE(ink.left, kPictureExtent.left);
    EXPECT_GE(ink.bottom, kPictureExtent.bottom);
    EXPECT_LE(ink.right, kPictureExtent.right);
    EXPECT_LE(ink.top, kPictureExtent.top);
    // Tight: within one logical unit (0.1 mm) of the furthest stroke on each side.
    EXPECT_LE(ink.left - kPictureExtent.left, 1.0);
    EXPECT_LE(ink.bottom - kPictureExtent.bottom, 1.0);
    EXPECT_LE(kPictureExtent.right - ink.right, 1.0);
    EXPECT_LE(kPictureExtent.top - ink.top, 1.0);
}

TEST(PictureExtent, AtASmallerScaleHoldsEveryPoseWithThePensUnscaled) {
    for (const double scale : {1.0, 0.8, 0.6, 0.4, kSmallestScale}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const Ink ink = InkOfEveryPose(scale);
        const LogicalBox box = PictureExtentAt(scale);
        EXPECT_GE(ink.left, box.left);
        EXPECT_GE(ink.bottom, box.bottom);
        EXPECT_LE(ink.right, box.right);
        EXPECT_LE(ink.top, box.top);
        // Tight within two logical units: the reach's rounding up, the box's rounding out and
        // ToLogical's truncation.
        EXPECT_LE(ink.left - box.left, 2.0);
        EXPECT_LE(ink.bottom - box.bottom, 2.0);
        EXPECT_LE(box.right - ink.right, 2.0);
        EXPECT_LE(box.top - ink.top, 2.0);
    }
}

struct PlacementCase {
    const char* name;
    RECT area;
    int dpi;
    double scale;
};

// At 96 dpi kPictureExtent is 1554 x 983 logical units, 587.3 x 371.5 pixels; a pixel of
// slack is kept on each side.
const PlacementCase kPlacementCases[] = {
    // Room to spare: its own size.
    {"fits with room", {0, 0, 800, 500}, 96, 1.0},
    {"fits with a pixel each side", {10, 20, 600, 394}, 96, 1.0},
    // 498 px at 192 dpi is 658.8 logical units: (658.8 - 8) / (983 - 8), the height binds.
    {"too low at 192 dpi", {0, 0, 800, 500}, 192, 0.6675},
    // 398 px at 96 dpi is 1053.0 logical units: (1053.0 - 19) / (1554 - 19), the width binds.
    {"too narrow", {30, 40, 430, 540}, 96, 0.6736},
    // 48 x 48 px: held at the smallest scale the window draws at.
    {"tiny", {0, 0, 48, 48}, 96, kSmallestScale},
};

TEST(PlacePicture, AtItsOwnSizeWhereItFitsElseFittedAndCentred) {
    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(c.name);
        const PicturePlacement placement = PlacePicture(c.area, c.dpi);
        EXPECT_NEAR(placement.scale, c.scale, 1e-4);
        if (c.scale == kSmallestScale) continue;
        // The extent at that scale in device pixels, as the MM_LOMETRIC mapping puts it.
        const double k = c.dpi / 254.0;
        const LogicalBox box = PictureExtentAt(placement.scale);
        const double left = placement.origin.x + box.left * k;
        const double right = placement.origin.x + box.right * k;
        const double top = placement.origin.y - box.top * k;
        const double bottom = placement.origin.y - box.bottom * k;
        EXPECT_GE(left, c.area.left);
        EXPECT_LE(right, c.area.right);
        EXPECT_GE(top, c.area.top);
        EXPECT_LE(bottom, c.area.bottom);
        // Centred: the margins on opposite sides within a pixel of each other.
        EXPECT_NEAR(left - c.area.left, c.area.right - right, 1.0);
        EXPECT_NEAR(top - c.area.top, c.area.bottom - bottom, 1.0);
        if (c.scale < 1.0) {
            // Fitted: on the side that binds, no more than two pixels of margin.
            const double across = (left - c.area.left) + (c.area.right - right);
            const double down = (top - c.area.top) + (c.area.bottom - bottom);
            EXPECT_LE(std::min(across, down), 4.0);
        }
    }
}

}  // namespace
