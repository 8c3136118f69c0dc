// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Inputs the sliders never give: each is held to its range, so the pose is finite and is the
// one the sliders' nearest setting gives; fractional lengths inside the ranges still close.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "model/linkage.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

struct HeldCase {
    const char* name;
    int angle;
    float len1;
    float len2;
    int heldAngle;  // the inputs the pose must equal the solve of
    float heldLen1;
    float heldLen2;
};

const HeldCase kHeldCases[] = {
    {"a crank too long for the loop to close", 580, 11, 20, 580, 10, 20},
    {"a crank far too long", 580, 1000, 20, 580, 10, 20},
    {"no crank and a rocker long enough to zero the half-angle denominator", 0, 0, 65, 0, 1, 25},
    {"a rocker too short to reach the coupler", 90, 5, 5, 90, 5, 20},
    {"negative lengths", 90, -5, -20, 90, 1, 20},
    {"zero lengths", 90, 0, 0, 90, 1, 20},
    {"denormal lengths", 90, kTiny, kTiny, 90, 1, 20},
    {"the largest floats", 90, kMax, kMax, 90, 10, 25},
    {"a NaN crank", 207, kNaN, 20, 207, 1, 20},
    {"a NaN rocker", 207, 10, kNaN, 207, 10, 20},
    {"both NaN", 207, kNaN, kNaN, 207, 1, 20},
    {"infinite lengths", 86, kInf, kInf, 86, 10, 25},
    {"minus infinite lengths", 86, -kInf, -kInf, 86, 1, 20},
    {"one degree past two turns", 721, 5, 20, 720, 5, 20},
    {"a huge angle", INT_MAX, 5, 20, 720, 5, 20},
    {"one degree below zero", -1, 5, 20, 0, 5, 20},
    {"the least int", INT_MIN, 5, 20, 0, 5, 20},
    {"everything out at once", INT_MIN, kNaN, -kInf, 0, 1, 20},
};

bool AllFinite(const LinkageState& s) {
    const float fields[] = {s.crankPivot.x,  s.crankPivot.y,  s.crankPin.x,     s.crankPin.y,
                            s.rockerEnd.x,   s.rockerEnd.y,   s.couplerPoint.x, s.couplerPoint.y,
                            s.followerTip.x, s.followerTip.y, s.couplerAngle,   s.followerAngle};
    for (float f : fields) {
        if (!std::isfinite(f)) return false;
    }
    return true;
}

TEST(SolveLinkageOutOfRange, InputsAreHeldToTheSlidersRangesAndThePoseIsFinite) {
    for (const auto& c : kHeldCases) {
        SCOPED_TRACE(c.name);
        LinkageState got;
        SolveLinkage(c.angle, c.len1, c.len2, got);
        LinkageState held;
        SolveLinkage(c.heldAngle, c.heldLen1, c.heldLen2, held);
        EXPECT_TRUE(AllFinite(got));
        EXPECT_EQ(got, held);
        EXPECT_EQ(got.crankPivot, Point{});
    }
}

TEST(SolveLinkageOutOfRange, ProcessWidePoseIsHeldLikeTheExplicitOne) {
    const LinkageState saved = g_linkageState;
    SolveLinkage(INT_MAX, kNaN, kInf);
    LinkageState held;
    SolveLinkage(720, 1, 25, held);
    EXPECT_EQ(g_linkageState, held);
    g_linkageState = saved;
}

double Distance(Point a, Point b) {
    return std::hypot(double{a.x} - b.x, double{a.y} - b.y);
}

// Fractional lengths between the slider stops, which only a caller other than the window could
// ask for: the loop closes and the links keep their lengths. Stored coordinates below 128 are
// within 3.8e-6 of exact; 1e-4 leaves room for the angle's rounding along the 60-long coupler.
TEST(SolveLinkageOutOfRange, FractionalLengthsInsideTheRangesKeepEveryInvariant) {
    constexpr double kTolerance = 1e-4;
    const Point q{30, 25};
    const Point t{60, -10};
    int solved = 0;
    for (float len2 = kRockerLengthMin; len2 <= kRockerLengthMax; len2 += 0.125f) {
        for (float len1 = kCrankLengthMin; len1 <= kCrankLengthMax; len1 += 0.125f) {
            for (int angle = kAnglePositionMin; angle <= kAnglePositionMax; angle += 7) {
                LinkageState s;
                SolveLinkage(angle, len1, len2, s);
                ++solved;
                const auto where = ::testing::Message()
                                   << "at " << angle << ", " << len1 << ", " << len2;
                ASSERT_TRUE(AllFinite(s)) << where;
                ASSERT_NEAR(Distance(s.crankPivot, s.crankPin), len1, kTolerance) << where;
                ASSERT_NEAR(Distance(q, s.rockerEnd), len2, kTolerance) << where;
                ASSERT_NEAR(Distance(s.crankPin, s.rockerEnd), 30, kTolerance) << where;
                ASSERT_NEAR(Distance(s.crankPin, s.couplerPoint), 60, kTolerance) << where;
                ASSERT_NEAR(Distance(t, s.followerTip), 40, kTolerance) << where;
                ASSERT_GE(s.followerTip.y, t.y) << where;
            }
        }
    }
    EXPECT_EQ(solved, 41 * 73 * 103);
}

}  // namespace
