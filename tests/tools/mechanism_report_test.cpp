// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The Grashof classification of four bars, and the Velto loop's bars for every slider setting.
#include "tools/mechanism_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tools/pose_args.h"

namespace {

struct ClassCase {
    const char* name;
    FourBar bars;  // crank, coupler, rocker, ground
    FourBarClass expected;
    bool grashof;
};

void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.name;
}

// s + l against p + q with s, l the shortest and longest bar: 2 + 9 < 7 + 6 and so on.
const ClassCase kClassCases[] = {
    {"ShortestCrankMakesACrankRocker", {2, 7, 9, 6}, FourBarClass::crankRocker, true},
    {"ShortestRockerMakesARockerCrank", {9, 7, 2, 6}, FourBarClass::rockerCrank, true},
    {"ShortestGroundMakesADoubleCrank", {7, 9, 6, 2}, FourBarClass::doubleCrank, true},
    {"ShortestCouplerMakesADoubleRocker", {6, 2, 7, 9}, FourBarClass::doubleRocker, true},
    {"EqualSumsMakeAChangePoint", {2, 5, 4, 3}, FourBarClass::changePoint, true},
    {"LongestTooLongMakesATripleRocker", {4, 5, 6, 12}, FourBarClass::tripleRocker, false},
    {"ShortestCrankIsNoCrankWhenNotGrashof", {1, 2, 3, 9}, FourBarClass::tripleRocker, false},
};

class ClassifyFourBarTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassifyFourBarTest, FollowsTheGrashofRule) {
    const ClassCase& c = GetParam();
    EXPECT_EQ(classifyFourBar(c.bars), c.expected) << className(classifyFourBar(c.bars));
    EXPECT_EQ(isGrashof(c.bars), c.grashof);
}

INSTANTIATE_TEST_SUITE_P(MechanismReport, ClassifyFourBarTest, ::testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MechanismReport, VeltoBarsAreTheCrankThirtyTheRockerAndThePivotDistance) {
    const FourBar bars = veltoBars(3, 22);
    EXPECT_EQ(bars.crank, 3);
    EXPECT_EQ(bars.coupler, 30);
    EXPECT_EQ(bars.rocker, 22);
    EXPECT_NEAR(bars.ground, std::sqrt(30.0 * 30.0 + 25.0 * 25.0), 1e-12);
}

// The crank is always the shortest bar, and the tightest case, LEN1 10 with LEN2 20, still has
// 10 + 39.05 below 30 + 20: so every setting the sliders allow is a crank-rocker.
TEST(MechanismReport, EverySliderSettingIsAGrashofCrankRocker) {
    for (int len1 = kLen1Argument.min; len1 <= kLen1Argument.max; ++len1) {
        for (int len2 = kLen2Argument.min; len2 <= kLen2Argument.max; ++len2) {
            const FourBar b = veltoBars(len1, len2);
            EXPECT_EQ(classifyFourBar(b), FourBarClass::crankRocker) << len1 << " " << len2;
            EXPECT_GT(b.coupler + b.rocker - (b.crank + b.ground), 0.94) << len1 << " " << len2;
            EXPECT_EQ(analyseMechanism(len1, len2).linkageClass, FourBarClass::crankRocker);
        }
    }
}

// The transmission angle straight from the crank angle, without the solver: the law of cosines
// in the triangle of the crank pin P, the rocker joint G and the rocker pivot Q (30, 25), whose
// sides are the coupler's 30 to G, the rocker LEN2 and the distance from P to Q. The crank
// angle is turned into radians as the model does it, with pi taken as 3.1415.
double TransmissionAt(int angle, int len1, int len2) {
    const double alpha = angle * (static_cast<double>(3.1415f) * static_cast<double>(1.0f / 180));
    const double dx = 30 - len1 * std::cos(alpha);
    const double dy = 25 - len1 * std::sin(alpha);
    const double cosine = (30.0 * 30 + len2 * len2 - (dx * dx + dy * dy)) / (2.0 * 30 * len2);
    return std::acos(cosine) * 180 / std::numbers::pi;
}

struct Deviation {
    double degrees = -1;
    int angle = -1;
    bool outside = false;
};

Deviation DeviationOf(int len1, int len2) {
    Deviation d;
    for (int angle = 0; angle <= 359; ++angle) {
        const double mu = TransmissionAt(angle, len1, len2);
        d.outside = d.outside || mu < 40 || mu > 140;
        if (std::abs(mu - 90) > d.degrees) {
            d = {std::abs(mu - 90), angle, d.outside};
        }
    }
    return d;
}

// For every slider setting, the worst transmission angle and its warning agree with the law
// of cosines; the solver's single-precision joints move the angle by far less than 0.001.
TEST(MechanismReport, WorstTransmissionAngleAndItsWarningForEverySetting) {
    Deviation worst;
    int worstLen1 = 0;
    int worstLen2 = 0;
    std::vector<std::pair<int, int>> warned;
    for (int len1 = kLen1Argument.min; len1 <= kLen1Argument.max; ++len1) {
        for (int len2 = kLen2Argument.min; len2 <= kLen2Argument.max; ++len2) {
            SCOPED_TRACE(std::to_string(len1) + " " + std::to_string(len2));
            const Deviation expected = DeviationOf(len1, len2);
            const MechanismReport report = analyseMechanism(len1, len2);
            EXPECT_NEAR(report.transmissionDeviation, expected.degrees, 1e-3);
            EXPECT_EQ(report.transmissionDeviationAngle, expected.angle);
            EXPECT_EQ(transmissionOutsideLimits(report), expected.outside);
            if (expected.outside) {
                warned.emplace_back(len1, len2);
            }
            if (expected.degrees > worst.degrees) {
                worst = expected;
                worstLen1 = len1;
                worstLen2 = len2;
            }
        }
    }
    // The settings the manual and the README name as leaving 40 to 140.
    EXPECT_EQ(warned,
              (std::vector<std::pair<int, int>>{{9, 20}, {9, 21}, {10, 20}, {10, 21}, {10, 22}}));
    // Worked by hand for the worst, LEN1 10 with LEN2 20: P farthest from Q at ANGLE 220, where
    // PQ = 49.05 (39.05 + 10 less a trifle), cos = (900 + 400 - 2405.8) / 1200 = -0.9215, 157.17
    // degrees, 67.17 from 90: past the design rule's 140.
    EXPECT_EQ(worstLen1, 10);
    EXPECT_EQ(worstLen2, 20);
    EXPECT_EQ(worst.angle, 220);
    EXPECT_NEAR(worst.degrees, 67.17, 0.01);
    EXPECT_TRUE(worst.outside);
    const std::string text = reportText(analyseMechanism(10, 20));
    EXPECT_NE(text.find("transmission angle, worst: 67.174 deg from 90 at ANGLE 220 (22.826 deg "
                        "from a dead line)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("warning: the transmission angle reaches 157.174 deg at ANGLE 220, "
                        "outside 40 to 140\n"),
              std::string::npos)
        << text;
    // Within the rule there is no warning.
    EXPECT_EQ(reportText(analyseMechanism(1, 25)).find("warning"), std::string::npos);
}

}  // namespace
