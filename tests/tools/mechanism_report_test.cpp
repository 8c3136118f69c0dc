// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The Grashof classification of four bars, and the Velto loop's bars for every slider setting.
#include "tools/mechanism_report.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
