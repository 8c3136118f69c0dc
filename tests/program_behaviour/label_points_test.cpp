// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// "Label Points" on the test port: the letters O P G H Q T K drawn beside the pose's points
// after the pose, each tick where the points are, inside the drawing area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ranges>
#include <string>
#include <vector>

#include "model/linkage_params.h"
#include "render/scene.h"
#include "tests/program_behaviour/behaviour_fixture.h"

namespace {

namespace testport = velto::testport;
using Access = LinkageDlgTestAccess;
using LabelPoints = BehaviourTest;

// The letters' pen: 4 logical units (0.4 mm), black; no other stroke of the window has it.
constexpr const char* kLabelPen = " 0 4 0x0000";

// The points of the letters' strokes in a paint (logical units), and their pen's calls.
struct Letters {
    std::vector<POINT> points;
    int strokes = 0;  // MoveToEx calls: one per run of a letter
    bool penDeleted = false;
};

Letters LettersOf(const CallList& paint) {
    Letters letters;
    const auto pen = std::find_if(paint.begin(), paint.end(), [](const std::string& call) {
        return call.rfind("CreatePen ", 0) == 0 && call.ends_with(kLabelPen);
    });
    if (pen == paint.end()) return letters;
    const std::string number = pen->substr(10, pen->find(' ', 10) - 10);
    for (auto it = pen; it != paint.end(); ++it) {
        if (*it == "DeleteObject pen " + number) {
            letters.penDeleted = true;
            break;
        }
        int x = 0;
        int y = 0;
        if (std::sscanf(it->c_str(), "MoveToEx %*d %d %d", &x, &y) == 2) {
            ++letters.strokes;
        } else if (std::sscanf(it->c_str(), "LineTo %*d %d %d", &x, &y) != 2) {
            continue;
        }
        letters.points.push_back(POINT{x, y});
    }
    return letters;
}

double Distance(POINT a, POINT b) {
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

// The farthest a letter's stroke lies from its point: the coupler point's dot (25), the pen
// and the clearance (12), the farthest ring of places (80) and the widest box's diagonal
// (44 x 48: 65), rounded up.
constexpr double kFarthest = 185;

TEST_F(LabelPoints, NoLettersWhileOffAndThePoseDrawnAsBeforeWhenOn) {
    Tick();
    const CallList off = PaintCalls();
    EXPECT_TRUE(LettersOf(off).points.empty()) << "letters when the window opens";
    dlg.SendMessage(WM_SYSCOMMAND, IDM_LABEL_POINTS, 0);
    Tick();
    const CallList on = PaintCalls();
    // The letters come after the pose, before EndPaint: the paint up to them is the paint
    // without them.
    ASSERT_GT(on.size(), off.size());
    EXPECT_TRUE(SameSequence(CallList(on.begin(), on.begin() + static_cast<long>(off.size()) - 1),
                             CallList(off.begin(), off.end() - 1)));
    EXPECT_EQ(on.back(), off.back());
    dlg.SendMessage(WM_SYSCOMMAND, IDM_LABEL_POINTS, 0);
    Tick();
    EXPECT_TRUE(SameSequence(PaintCalls(), off)) << "turned off, the paint is as before";
}

TEST_F(LabelPoints, EachTickTheSevenLettersStandBesideThePointsOfThePoseDrawn) {
    dlg.SendMessage(WM_SYSCOMMAND, IDM_LABEL_POINTS, 0);
    ClickButton(dlg, IDC_START);
    Access::Speed(dlg).SetPos(100);  // 10 degrees a tick
    std::vector<POINT> previous;
    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        Tick();
        const LinkageState pose = g_linkageState;
        const Letters letters = LettersOf(PaintCalls());
        EXPECT_TRUE(letters.penDeleted);
        // Seven letters of one to four runs each.
        EXPECT_GE(letters.strokes, 7);
        EXPECT_LE(letters.strokes, 28);
        // At its own size (the test port's frame holds it at 96 dpi) the points are ToLogical's.
        const Point points[] = {pose.crankPivot,
                                pose.crankPin,
                                pose.rockerEnd,
                                pose.couplerPoint,
                                kLinkageParams.rockerPivot,
                                kLinkageParams.followerPivot,
                                pose.followerTip};
        for (const Point p : points) {
            const POINT at = ToLogical(p);
            const double nearest = std::ranges::min(
                letters.points | std::views::transform([at](POINT q) { return Distance(q, at); }));
            EXPECT_LE(nearest, kFarthest) << "no letter near " << at.x << " " << at.y;
            // Clear of its point's dot (the widest, 50 units, is H's).
            EXPECT_GE(nearest, 15.0) << "a letter over the point " << at.x << " " << at.y;
        }
        for (const POINT q : letters.points) {
            const double nearest = std::ranges::min(
                std::views::transform(points, [q](Point p) { return Distance(q, ToLogical(p)); }));
            EXPECT_LE(nearest, kFarthest)
                << "a stroke far from every point at " << q.x << " " << q.y;
            // Inside the drawing area, x 16 to 672, y 90 to 500, from the origin (-29, 508) at
            // 96 dpi: 254 / 96 logical units a pixel.
            EXPECT_GE(q.x, (16 + 29) * 254 / 96);
            EXPECT_LE(q.x, (672 + 29) * 254 / 96);
            EXPECT_GE(q.y, (508 - 500) * 254 / 96);
            EXPECT_LE(q.y, (508 - 90) * 254 / 96);
        }
        EXPECT_NE(letters.points.size() == previous.size() &&
                      std::equal(previous.begin(), previous.end(), letters.points.begin(),
                                 [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; }),
                  true)
            << "the letters stayed where they were as the crank turned";
        previous = letters.points;
    }
}

}  // namespace
