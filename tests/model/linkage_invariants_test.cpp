// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Properties of every pose the sliders can ask for: 6 rocker lengths x 10 crank lengths x 721
// angles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/linkage.h"
#include "model/linkage_params.h"

namespace {

// A stored coordinate below 128 lies within half an ulp (3.8e-6) of its exact value; a length
// between two of them, with the coupler angle's rounding carried along a 60-long arm, stays
// within 1e-5. The rocker end of the old solver missed by up to 0.93, so this still tells.
constexpr double kTolerance = 1e-5;

struct Input {
    int angle;
    int len1;
    int len2;
};

void ForEachSliderInput(const std::function<void(const Input&, const LinkageState&)>& check) {
    int count = 0;
    for (int len2 = 20; len2 <= 25; ++len2) {
        for (int len1 = 1; len1 <= 10; ++len1) {
            for (int angle = 0; angle <= 720; ++angle) {
                LinkageState s;
                SolveLinkage(angle, static_cast<float>(len1), static_cast<float>(len2), s);
                check({angle, len1, len2}, s);
                ++count;
            }
        }
    }
    ASSERT_EQ(count, 43260);
}

::testing::AssertionResult Near(double actual, double expected, const Input& in) {
    if (std::abs(actual - expected) <= kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "at " << in.angle << ", " << in.len1 << ", " << in.len2 << ": " << actual
           << " is not within " << kTolerance << " of " << expected;
}

double Distance(Point a, Point b) {
    return std::hypot(double{a.x} - b.x, double{a.y} - b.y);
}

// Signed distance of `p` from the line through `from` in direction (dx, dy), positive to its
// left.
double OffsetFromLine(Point p, Point from, double dx, double dy) {
    return (dx * (double{p.y} - from.y) - dy * (double{p.x} - from.x)) / std::hypot(dx, dy);
}

Point Midpoint(const LinkageState& s) {
    const double theta = s.couplerAngle;
    return {static_cast<float>(s.crankPin.x + 30 * std::cos(theta)),
            static_cast<float>(s.crankPin.y + 30 * std::sin(theta))};
}

const Point kO{0, 0};
const Point kQ = kLinkageParams.rockerPivot;
const Point kT = kLinkageParams.followerPivot;

TEST(SolveLinkageEverySliderInput, EveryFieldIsFinite) {
    ForEachSliderInput([](const Input& in, const LinkageState& s) {
        const float fields[] = {
            s.crankPin.x,     s.crankPin.y,    s.rockerEnd.x,   s.rockerEnd.y,  s.couplerPoint.x,
            s.couplerPoint.y, s.followerTip.x, s.followerTip.y, s.couplerAngle, s.followerAngle};
        for (const float f : fields) {
            ASSERT_TRUE(std::isfinite(f)) << in.angle << ", " << in.len1 << ", " << in.len2;
        }
    });
}

TEST(SolveLinkageEverySliderInput, CrankAndRockerKeepTheirLengths) {
    ForEachSliderInput([](const Input& in, const LinkageState& s) {
        EXPECT_TRUE(Near(Distance(kO, s.crankPin), in.len1, in));
        EXPECT_TRUE(Near(Distance(kQ, s.rockerEnd), in.len2, in));
    });
}

TEST(SolveLinkageEverySliderInput, RockerEndIsTheCouplerJointThirtyFromThePin) {
    ForEachSliderInput([](const Input& in, const LinkageState& s) {
        EXPECT_TRUE(Near(Distance(s.crankPin, s.rockerEnd), 30, in));
        EXPECT_TRUE(Near(Distance(Midpoint(s), s.rockerEnd), 0, in));
    });
}

TEST(SolveLinkageEverySliderInput, CouplerPointLiesOnTheCouplerSixtyFromThePin) {
    ForEachSliderInput([](const Input& in, const LinkageState& s) {
        const double ux = std::cos(double{s.couplerAngle});
        const double uy = std::sin(double{s.couplerAngle});
        const double along = (s.couplerPoint.x - double{s.crankPin.x}) * ux +
                             (s.couplerPoint.y - double{s.crankPin.y}) * uy;
        EXPECT_TRUE(Near(along, 60, in));
        EXPECT_TRUE(Near(OffsetFromLine(s.couplerPoint, s.crankPin, ux, uy), 0, in));
    });
}

TEST(SolveLinkageEverySliderInput, FollowerPointsAtTheCouplerPointFromAboveItsPivot) {
    ForEachSliderInput([](const Input& in, const LinkageState& s) {
        const double hx = s.couplerPoint.x - double{kT.x};
        const double hy = s.couplerPoint.y - double{kT.y};
        EXPECT_TRUE(Near(Distance(kT, s.followerTip), 40, in));
        EXPECT_TRUE(Near(OffsetFromLine(s.followerTip, kT, hx, hy), 0, in));
        EXPECT_GE(s.followerTip.y, kT.y);
        // H stays above T for every slider input, so the rod points toward H, not away.
        EXPECT_GT(s.couplerPoint.y, kT.y);
        EXPECT_GT((s.followerTip.x - double{kT.x}) * hx + (s.followerTip.y - double{kT.y}) * hy, 0);
    });
}

TEST(SolveLinkageEverySliderInput, MinusRootHangsTheRockerBelowItsPivot) {
    ForEachSliderInput([](const Input& in, const LinkageState& s) {
        const Point m = Midpoint(s);
        // M to the right of the line from P toward Q.
        EXPECT_LT(
            OffsetFromLine(m, s.crankPin, kQ.x - double{s.crankPin.x}, kQ.y - double{s.crankPin.y}),
            0)
            << in.angle << ", " << in.len1 << ", " << in.len2;
        EXPECT_LE(s.rockerEnd.y, 9.2f);
        EXPECT_GE(s.couplerAngle, -0.339f);
        EXPECT_LE(s.couplerAngle, 0.571f);
    });
}

// Exact equality: these steps must use the rounded pin, coupler angle, coupler point and
// follower angle, as the pose stores them, not the solver's unrounded intermediates.
TEST(SolveLinkageEverySliderInput, LaterStepsUseTheStoredValuesBitForBit) {
    ForEachSliderInput([](const Input& in, const LinkageState& s) {
        const double theta = s.couplerAngle;
        const float hx = static_cast<float>(s.crankPin.x + 60.0 * std::cos(theta));
        const float hy = static_cast<float>(s.crankPin.y + 60.0 * std::sin(theta));
        const double hxStored = s.couplerPoint.x;
        const double hyStored = s.couplerPoint.y;
        const float phi = static_cast<float>(std::atan((60.0 - hxStored) / (hyStored + 10.0)));
        const double phiStored = s.followerAngle;
        const float kx = static_cast<float>(60.0 - 40.0 * std::sin(phiStored));
        const float ky = static_cast<float>(-10.0 + 40.0 * std::cos(phiStored));
        const auto where = ::testing::Message() << in.angle << ", " << in.len1 << ", " << in.len2;
        ASSERT_EQ(s.couplerPoint, (Point{hx, hy})) << where;
        ASSERT_EQ(s.followerAngle, phi) << where;
        ASSERT_EQ(s.followerTip, (Point{kx, ky})) << where;
    });
}

}  // namespace
