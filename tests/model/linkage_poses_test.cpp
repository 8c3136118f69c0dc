// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The documented poses, and the inputs where the crank pin shows that pi is 3.1415.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <optional>
#include <string>

#include "model/linkage.h"

namespace {

// True when `actual` rounds to `expected` at six significant digits; a documented zero is
// taken to hold within 1e-9.
::testing::AssertionResult SixDigits(double actual, double expected) {
    const double tolerance =
        expected == 0 ? 1e-9 : 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(expected))) - 5);
    if (std::abs(actual - expected) <= tolerance * (1 + 1e-9)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::setprecision(9) << actual << " is not " << expected
           << " to six significant digits (within " << tolerance << ")";
}

// A documented position, kept in double so the decimal digits are not rounded to float first.
struct XY {
    double x;
    double y;
};

// The coupler joint M, 30 along the coupler from the crank pin.
XY CouplerMidpoint(XY pin, double couplerAngle) {
    return {pin.x + 30 * std::cos(couplerAngle), pin.y + 30 * std::sin(couplerAngle)};
}

struct DocumentedPose {
    const char* name;
    int angle;
    float len1;
    float len2;
    XY pin;
    double theta;
    std::optional<XY> rockerEnd;  // where the coupler midpoint itself is documented
    XY couplerPoint;
    double phi;
    XY followerTip;
};

void PrintTo(const DocumentedPose& pose, std::ostream* os) {
    *os << pose.name;
}

const DocumentedPose kDocumentedPoses[] = {
    {"StartingSliders_90_5_20",
     90,
     5,
     20,
     {0.000231453, 5},
     0,
     std::nullopt,
     {60.0002, 5},
     -1.55131e-5,
     {60.0006, 30}},
    {"CrankAlongX_0_10_20",
     0,
     10,
     20,
     {10, 0},
     0.242428,
     std::nullopt,
     {68.2455, 14.4036},
     -0.325836,
     {72.804, 27.8953}},
    {"WidestOldRockerGap_207_10_20",
     207,
     10,
     20,
     {-8.91055, -4.53896},
     0.474707,
     XY{17.7723, 9.17337},
     {44.4551, 22.8857},
     0.441567,
     {42.9057, 26.1633}},
    {"CouplerPointNearlyLevelWithT_86_10_25",
     86,
     10,
     25,
     {0.698006, 9.97561},
     -0.338265,
     std::nullopt,
     {57.2979, -9.93543},
     1.5469,
     {20.0114, -9.04441}},
    {"CrankAlongMinusX_180_10_25",
     180,
     10,
     25,
     {-10, 0.000925813},
     0.0706938,
     std::nullopt,
     {49.8501, 4.23902},
     0.619278,
     {36.7821, 22.5719}},
};

class DocumentedPoseTest : public ::testing::TestWithParam<DocumentedPose> {};

TEST_P(DocumentedPoseTest, SolvesToTheDocumentedPoseToSixDigits) {
    const DocumentedPose& doc = GetParam();
    LinkageState s;
    SolveLinkage(doc.angle, doc.len1, doc.len2, s);

    EXPECT_TRUE(SixDigits(s.crankPin.x, doc.pin.x));
    EXPECT_TRUE(SixDigits(s.crankPin.y, doc.pin.y));
    EXPECT_TRUE(SixDigits(s.couplerAngle, doc.theta));
    EXPECT_TRUE(SixDigits(s.couplerPoint.x, doc.couplerPoint.x));
    EXPECT_TRUE(SixDigits(s.couplerPoint.y, doc.couplerPoint.y));
    EXPECT_TRUE(SixDigits(s.followerAngle, doc.phi));
    EXPECT_TRUE(SixDigits(s.followerTip.x, doc.followerTip.x));
    EXPECT_TRUE(SixDigits(s.followerTip.y, doc.followerTip.y));
}

TEST_P(DocumentedPoseTest, RockerEndIsTheCouplerMidpoint) {
    const DocumentedPose& doc = GetParam();
    LinkageState s;
    SolveLinkage(doc.angle, doc.len1, doc.len2, s);

    if (doc.rockerEnd) {
        EXPECT_TRUE(SixDigits(s.rockerEnd.x, doc.rockerEnd->x));
        EXPECT_TRUE(SixDigits(s.rockerEnd.y, doc.rockerEnd->y));
    } else {
        // M from the documented P and theta carries their rounding: up to 5e-6 from P and
        // 30 * 5e-7 from theta, well inside 5e-5; the old rocker end missed M by up to 0.93.
        const XY m = CouplerMidpoint(doc.pin, doc.theta);
        EXPECT_NEAR(s.rockerEnd.x, m.x, 5e-5);
        EXPECT_NEAR(s.rockerEnd.y, m.y, 5e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(SolveLinkage, DocumentedPoseTest, ::testing::ValuesIn(kDocumentedPoses),
                         [](const auto& info) { return std::string(info.param.name); });

struct OffAxisPin {
    const char* name;
    int angle;
    float len1;
    XY pin;
};

const OffAxisPin kOffAxisPins[] = {
    {"QuarterTurnLeavesPinRightOfYAxis", 90, 5, {0.000231453, 5}},
    {"HalfTurnLeavesPinAboveXAxis", 180, 10, {-10, 0.000925813}},
    {"TwoTurnsStopShortOfTheStart", 720, 1, {0.99999994, -0.000370325}},
    {"ZeroIsExactlyOnTheXAxis", 0, 1, {1, 0}},
};

TEST(SolveLinkage, CrankPinMissesTheAxesBecausePiIs3Point1415) {
    for (const OffAxisPin& c : kOffAxisPins) {
        SCOPED_TRACE(c.name);
        LinkageState s;
        SolveLinkage(c.angle, c.len1, 21, s);
        EXPECT_TRUE(SixDigits(s.crankPin.x, c.pin.x));
        EXPECT_TRUE(SixDigits(s.crankPin.y, c.pin.y));
        // Off the axis means not zero at all, not merely small.
        EXPECT_EQ(s.crankPin.x == 0, c.pin.x == 0);
        EXPECT_EQ(s.crankPin.y == 0, c.pin.y == 0);
    }
}

TEST(SolveLinkage, AngleSevenTwentyAndZeroGiveDifferentPoses) {
    LinkageState twoTurns;
    LinkageState zero;
    SolveLinkage(720, 1, 21, twoTurns);
    SolveLinkage(0, 1, 21, zero);
    EXPECT_EQ(zero.crankPin, (Point{1, 0}));
    EXPECT_LT(twoTurns.crankPin.x, 1.0f);
    EXPECT_LT(twoTurns.crankPin.y, 0.0f);
    EXPECT_NE(twoTurns.couplerAngle, zero.couplerAngle);
    EXPECT_NE(twoTurns.couplerPoint, zero.couplerPoint);
}

}  // namespace
