// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The crank-advance rule with the Angle slider's clamp, and `running`.
#include "model/animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Taken during static initialisation, before any test runs.
const bool kRunningAtStart = running;

// What the Angle slider does with a position it is given: it holds it within 0 to 720.
int SliderClamp(int position) {
    // The wrap point doubles as the slider's upper stop, so a position held here at the top is one
    // that the next advance wraps to 0.
    return std::clamp(position, 0, kAngleWrap);
}

// Feeds each clamped position into the next advance; the result leaves out the start itself. From
// 714 at speed 70, 721 is held at 720, the next tick wraps to 0, and then comes 7.
std::vector<int> Ticks(int start, int speed, std::size_t count) {
    std::vector<int> shown;
    int angle = start;
    for (std::size_t i = 0; i < count; ++i) {
        angle = SliderClamp(AdvanceAngle(angle, speed));
        shown.push_back(angle);
    }
    return shown;
}

// Includes last only when a step lands on it, as 93 to 720 by 3 does after 209 steps. The step
// must be positive or the loop makes no progress.
std::vector<int> StepsOf(int first, int last, int step) {
    std::vector<int> values;
    for (int v = first; v <= last; v += step) {
        values.push_back(v);
    }
    return values;
}

std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The length of shown also sets how many ticks a case runs.
struct AdvanceCase {
    const char* name;
    int start;
    int speed;
    std::vector<int> shown;  // the Angle slider after each running tick
};

// A tick moves by a tenth of the speed with the fraction dropped, so 30 moves 3 degrees and 19
// moves 1.
const AdvanceCase kAdvanceCases[] = {
    {"Speed30From90StepsByThreeToSevenTwentyThenWraps", 90, 30,
     Joined(StepsOf(93, 720, 3), {0, 3, 6})},
    {"Speed70From714IsHeldAtSevenTwentyThenWraps", 714, 70, {720, 0, 7, 14}},
    {"Speed300AdvancesThirtyDegreesATick", 0, 300, {30, 60, 90, 120}},
    {"Speed300From700IsHeldAtSevenTwenty", 700, 300, {720, 0, 30}},
    {"Speed19TruncatesToOneDegree", 0, 19, {1, 2, 3}},
    {"Speed10IsOneDegree", 719, 10, {720, 0, 1}},
};

TEST(AdvanceAngle, FollowsTheSliderThroughATableOfRuns) {
    for (const AdvanceCase& c : kAdvanceCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ticks(c.start, c.speed, c.shown.size()), c.shown);
    }
}

// These speeds give a step of 0, yet the wrap at 720 does not depend on the step, so 720 still
// goes to 0 and then stays there.
TEST(AdvanceAngle, SpeedBelowTenStandsStillExceptThatSevenTwentyWrapsToZero) {
    for (int speed = 0; speed <= 9; ++speed) {
        SCOPED_TRACE(speed);
        EXPECT_EQ(Ticks(90, speed, 3), (std::vector<int>{90, 90, 90}));
        EXPECT_EQ(Ticks(0, speed, 3), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(Ticks(720, speed, 3), (std::vector<int>{0, 0, 0}));
    }
}

// A result past 720 comes back as it is. The wrap looks at the angle before the step: 720 gives 0,
// not 30.
TEST(AdvanceAngle, LeavesTheClampToTheSlider) {
    EXPECT_EQ(AdvanceAngle(714, 70), 721);
    EXPECT_EQ(AdvanceAngle(719, 300), 749);
    EXPECT_EQ(AdvanceAngle(720, 300), 0);
}

// Checks the copy taken at start-up, so a test that changes running earlier cannot affect the
// outcome.
TEST(Running, IsFalseAtProgramStart) {
    EXPECT_FALSE(kRunningAtStart);
}

}  // namespace
