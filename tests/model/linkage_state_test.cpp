// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The solver touches only the pose it is given, and only through its inputs.
#include <gtest/gtest.h>

#include <cstring>

#include "model/linkage.h"

namespace {

// Taken during static initialisation, before any test has solved anything.
const LinkageState kPoseAtStart = g_linkageState;

// Five points of two floats and two angles make 12 floats. Equality rules out padding, whose
// unspecified bytes could make memcmp differ for equal poses.
static_assert(sizeof(LinkageState) == 12 * sizeof(float), "compared byte for byte below");

// Stricter than comparing floats: 0.0 and -0.0 differ here, while NaNs with the same bits match.
bool BitIdentical(const LinkageState& a, const LinkageState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The y of each point gets the opposite sign, so a swapped x and y would show.
LinkageState Filled(float value) {
    const Point p{value, -value};
    return {p, p, p, p, p, value, value};
}

// Looks at the early copy because other tests write g_linkageState.
TEST(LinkageState, ProcessWidePoseIsAllZeroBeforeTheFirstSolve) {
    const unsigned char zeroBytes[sizeof(LinkageState)] = {};
    EXPECT_EQ(std::memcmp(&kPoseAtStart, zeroBytes, sizeof zeroBytes), 0);
}

// One pose is reused through 103 angles, 0 to 714, at two length settings, so a write in any of
// these solves that changed the pivot would remain visible at the end.
TEST(SolveLinkage, NeverWritesTheCrankPivot) {
    LinkageState s = Filled(7.25f);
    for (int angle = 0; angle <= 720; angle += 7) {
        SolveLinkage(angle, 10, 25, s);
        SolveLinkage(angle, 1, 20, s);
    }
    EXPECT_EQ(s.crankPivot, (Point{7.25f, -7.25f}));

    // These calls go to the shared pose and leave the last result in it.
    SolveLinkage(207, 10, 20);
    SolveLinkage(86, 10, 25);
    EXPECT_EQ(g_linkageState.crankPivot, (Point{0, 0}));
}

TEST(SolveLinkage, SameInputsGiveBitIdenticalPosesWhateverWasThereBefore) {
    const struct {
        const char* name;
        int angle;
        float len1;
        float len2;
    } kInputs[] = {{"Start", 90, 5, 20}, {"WidestGap", 207, 10, 20}, {"TwoTurns", 720, 1, 21}};
    for (const auto& in : kInputs) {
        SCOPED_TRACE(in.name);
        LinkageState fromGarbage = Filled(-123.5f);
        LinkageState fromZero;
        LinkageState resolved;
        SolveLinkage(in.angle, in.len1, in.len2, fromGarbage);
        SolveLinkage(in.angle, in.len1, in.len2, fromZero);
        // Leaves a different real pose behind, so the next solve has to overwrite every field it
        // computes.
        SolveLinkage(0, 3, 24, resolved);
        SolveLinkage(in.angle, in.len1, in.len2, resolved);
        // The solver leaves the pivot alone, so the filler value is still there and has to be
        // evened out before the byte comparison.
        fromGarbage.crankPivot = fromZero.crankPivot;
        EXPECT_TRUE(BitIdentical(fromGarbage, fromZero));
        EXPECT_TRUE(BitIdentical(resolved, fromZero));
    }
}

// The byte comparison includes the pivot, so it also relies on the shared pivot still being zero.
TEST(SolveLinkage, ProcessWideOverloadWritesTheSamePoseIntoTheSharedState) {
    LinkageState local;
    SolveLinkage(207, 10, 20, local);
    SolveLinkage(207, 10, 20);
    EXPECT_TRUE(BitIdentical(g_linkageState, local));
}

}  // namespace
