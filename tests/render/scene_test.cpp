// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The picture of a pose: the mapping to logical units, the exact strokes, the pens, as the
// test port's context received them (the pixels are scene_pixels_test.cpp's).
#include "render/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/animation.h"
#include "model/linkage.h"
#include "platform/pen.h"
#include "tests/render/scene_cases.h"
#include "tests/support/probes.h"
#include "tests/support/recording_dc.h"

namespace {

// Checks the drawing of a pose at three levels: the arithmetic that turns model units into logical
// ones, the exact sequence of device context calls, and the pixels of a rendered image. The
// sequence tests draw into a recording device and compare its records, index by index, with a list
// built from polylines, so the order of strokes and pen changes counts as well as their
// coordinates. The fixture notes the selected pen and the number of live pens before anything is
// drawn, which lets the tests see whether both are restored.
struct ToLogicalCase {
    const char* name;
    float v;
    std::int32_t expected;
};

// The expected values follow (v + 25) * 15 cut toward zero. 1.99 gives 26.99 * 15 = 404.85, so
// 404; -25.5 gives -0.5 * 15 = -7.5, so -7, where rounding down would give -8. The last rows fix
// the results for NaN and for values outside the 32-bit range.
const ToLogicalCase kToLogicalCases[] = {
    {"crank pivot", 0.0f, 375},
    {"left edge", -25.0f, 0},
    {"plus 25", 25.0f, 750},
    {"rocker pivot x", 30.0f, 825},
    {"follower pivot x", 60.0f, 1275},
    {"follower pivot y", -10.0f, 225},
    {"support feet", -20.0f, 75},
    {"truncates, not rounds", 0.06f, 375},
    {"truncates just below a step", 1.99f, 404},
    {"truncates toward zero below the origin", -25.05f, 0},
    {"negative result truncates toward zero", -25.5f, -7},
    {"NaN is the logical origin", std::numeric_limits<float>::quiet_NaN(), 0},
    {"+inf saturates", std::numeric_limits<float>::infinity(),
     std::numeric_limits<std::int32_t>::max()},
    {"-inf saturates", -std::numeric_limits<float>::infinity(),
     std::numeric_limits<std::int32_t>::min()},
    {"huge saturates", 1e9f, std::numeric_limits<std::int32_t>::max()},
    {"huge negative saturates", -1e9f, std::numeric_limits<std::int32_t>::min()},
};

TEST(ToLogical, MapsModelUnitsToTruncatedLogicalUnits) {
    for (const auto& c : kToLogicalCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToLogical(c.v), c.expected);
    }
}

struct IconCase {
    int width;
    int height;
    POINT expected;
};

// The expected origins follow (side - 32 + 1) / 2 in integer division. Side 37 gives 6 / 2 = 3,
// and side 29 gives -2 / 2 = -1. Side 30 tells truncation from rounding down: -1 / 2 is 0, not -1.
TEST(IconOrigin, CentresTheIconTruncatingTowardZero) {
    const IconCase cases[] = {
        {36, 36, {2, 2}},   {37, 37, {3, 3}},  {30, 30, {0, 0}},
        {29, 29, {-1, -1}}, {36, 29, {2, -1}}, {100, 40, {34, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const POINT p = IconOrigin(RECT{0, 0, c.width, c.height}, 32, 32);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

// A scene as the recording context saw it: its lines and dots by pen width, in logical units,
// with the position in the record of each.
struct Stroke {
    POINT from;
    POINT to;
    int penWidth;
    std::size_t index;
    bool isDot() const { return from.x == to.x && from.y == to.y; }
};

std::vector<Stroke> StrokesOf(const std::vector<DcRecord>& records) {
    std::vector<Stroke> strokes;
    POINT at{};
    int pen = -1;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const DcRecord& r = records[i];
        if (r.op == DcRecord::Op::SelectPen) {
            pen = r.penWidth;
        } else if (r.op == DcRecord::Op::MoveTo) {
            at = {r.x, r.y};
        } else if (r.op == DcRecord::Op::LineTo) {
            strokes.push_back({at, {r.x, r.y}, pen, i});
            at = {r.x, r.y};
        }
    }
    return strokes;
}

bool Same(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}

// Points as (x, y) pairs in order, to compare as sets.
std::vector<std::pair<LONG, LONG>> Sorted(const std::vector<POINT>& points) {
    std::vector<std::pair<LONG, LONG>> out;
    for (const POINT& p : points) {
        out.emplace_back(p.x, p.y);
    }
    std::sort(out.begin(), out.end());
    return out;
}

POINT Logical(Point p) {
    return {ToLogical(p.x), ToLogical(p.y)};
}

// The scene of a pose drawn by DrawScene, with the solver's joints in logical units.
struct DrawnScene {
    std::vector<Stroke> strokes;
    POINT o, p, g, h, k, q, t;
};

DrawnScene Draw(CRecordingDC& dc, const PoseCase& c) {
    LinkageState pose{};
    SolveLinkage(c.angle, c.len1, c.len2, pose);
    dc.Clear();
    DrawScene(dc, DrawingArea(kClient), pose);
    return {StrokesOf(dc.Records()),
            Logical(pose.crankPivot),
            Logical(pose.crankPin),
            Logical(pose.rockerEnd),
            Logical(pose.couplerPoint),
            Logical(pose.followerTip),
            {825, 750},
            {1275, 225}};
}

class SceneTest : public ::testing::Test {
protected:
    CRecordingDC dc;
    // Initialised from dc, so it must stay declared after it. Both this and the pen count are
    // taken before the test body draws.
    DcRecord previousPen = dc.CurrentPen();
    int livePensBefore = LivePenCount();
};

// The joints the solver gives carry the dots: 3 mm at the crank pin, the rocker joint and the
// three fixed pivots, 5 mm at the coupler point; and the links join them, O-P-G-Q, G-H and
// T-K, in the 0.7 mm pen. The dots come after every line, over their ends.
TEST_F(SceneTest, DotsSitOnTheSolvedJointsAndLinksJoinThem) {
    for (const PoseCase& c : kPoses) {
        SCOPED_TRACE(Name(c));
        const DrawnScene scene = Draw(dc, c);
        std::vector<POINT> joints;
        std::vector<POINT> couplerPoints;
        std::size_t lastLine = 0;
        std::size_t firstDot = dc.Records().size();
        for (const Stroke& s : scene.strokes) {
            if (s.isDot()) {
                firstDot = std::min(firstDot, s.index);
                (s.penWidth == 50 ? couplerPoints : joints).push_back(s.from);
                EXPECT_TRUE(s.penWidth == 30 || s.penWidth == 50) << s.penWidth;
            } else {
                lastLine = std::max(lastLine, s.index);
                EXPECT_EQ(s.penWidth, 7);
            }
        }
        EXPECT_LT(lastLine, firstDot);
        EXPECT_EQ(Sorted(joints), Sorted({scene.p, scene.g, scene.o, scene.q, scene.t}));
        EXPECT_EQ(Sorted(couplerPoints), Sorted({scene.h}));
        const std::pair<POINT, POINT> links[] = {{scene.o, scene.p},
                                                 {scene.p, scene.g},
                                                 {scene.g, scene.q},
                                                 {scene.g, scene.h},
                                                 {scene.t, scene.k}};
        for (const auto& [a, b] : links) {
            const bool drawn =
                std::any_of(scene.strokes.begin(), scene.strokes.end(), [&](const Stroke& s) {
                    return !s.isDot() && ((Same(s.from, a) && Same(s.to, b)) ||
                                          (Same(s.from, b) && Same(s.to, a)));
                });
            EXPECT_TRUE(drawn) << "no link from " << a.x << "," << a.y << " to " << b.x << ","
                               << b.y;
        }
    }
}

// Each fixed pivot stands on its support: a bar 20 model units (300 logical) wide, 2 (30) off
// the pivot, below the crank pivot O and the follower pivot T and above the rocker pivot Q,
// with legs out to 20 (O, Q) or 10 (T); every line that is not a link lies within one such
// support, and the supports do not move with the pose.
TEST_F(SceneTest, SupportsStandAtTheFixedPivotsWhateverThePose) {
    const struct {
        const char* name;
        POINT pivot;
        int side;   // -1 below, +1 above
        int reach;  // legs, logical units from the pivot
    } supports[] = {
        {"O", {375, 375}, -1, 300}, {"Q", {825, 750}, +1, 300}, {"T", {1275, 225}, -1, 150}};
    std::vector<std::pair<LONG, LONG>> firstSupportLines;
    for (const PoseCase& c : kPoses) {
        SCOPED_TRACE(Name(c));
        const DrawnScene scene = Draw(dc, c);
        const std::pair<POINT, POINT> links[] = {{scene.o, scene.p},
                                                 {scene.p, scene.g},
                                                 {scene.g, scene.q},
                                                 {scene.g, scene.h},
                                                 {scene.t, scene.k}};
        std::vector<std::pair<LONG, LONG>> supportLines;
        for (const Stroke& s : scene.strokes) {
            const bool link = std::any_of(std::begin(links), std::end(links), [&](const auto& l) {
                return (Same(s.from, l.first) && Same(s.to, l.second)) ||
                       (Same(s.from, l.second) && Same(s.to, l.first));
            });
            if (s.isDot() || link) {
                continue;
            }
            supportLines.emplace_back(s.from.x * 10000 + s.from.y, s.to.x * 10000 + s.to.y);
            const bool inASupport =
                std::any_of(std::begin(supports), std::end(supports), [&](const auto& support) {
                    const auto inside = [&](POINT p) {
                        const LONG dy = (p.y - support.pivot.y) * support.side;
                        return std::abs(p.x - support.pivot.x) <= 150 && dy >= 0 &&
                               dy <= support.reach;
                    };
                    return inside(s.from) && inside(s.to);
                });
            EXPECT_TRUE(inASupport)
                << s.from.x << "," << s.from.y << " to " << s.to.x << "," << s.to.y;
        }
        for (const auto& support : supports) {
            SCOPED_TRACE(support.name);
            const LONG barY = support.pivot.y + 30 * support.side;
            const bool bar =
                std::any_of(scene.strokes.begin(), scene.strokes.end(), [&](const Stroke& s) {
                    return s.from.y == barY && s.to.y == barY &&
                           std::abs(s.to.x - s.from.x) == 300 &&
                           std::min(s.from.x, s.to.x) == support.pivot.x - 150;
                });
            EXPECT_TRUE(bar);
            const LONG footY = support.pivot.y + support.reach * support.side;
            const bool legs =
                std::count_if(scene.strokes.begin(), scene.strokes.end(), [&](const Stroke& s) {
                    return (s.from.y == footY || s.to.y == footY) && s.from.x == s.to.x &&
                           std::abs(s.from.x - support.pivot.x) == 150;
                }) == 2;
            EXPECT_TRUE(legs);
        }
        std::sort(supportLines.begin(), supportLines.end());
        if (firstSupportLines.empty()) {
            firstSupportLines = supportLines;
        }
        EXPECT_EQ(supportLines, firstSupportLines);
    }
}

// Before any stroke the page mapping is set: MM_LOMETRIC with the origin on the drawing area's
// bottom edge at the client's left.
TEST_F(SceneTest, MapsThePageBeforeAnyStroke) {
    DrawScene(dc, DrawingArea(kClient), LinkageState{});
    const std::vector<DcRecord>& records = dc.Records();
    const auto firstStroke = std::find_if(records.begin(), records.end(), [](const DcRecord& r) {
        return r.op == DcRecord::Op::LineTo;
    });
    const auto mapMode = std::find(records.begin(), records.end(),
                                   DcRecord{DcRecord::Op::SetMapMode, MM_LOMETRIC, 0});
    const auto origin =
        std::find(records.begin(), records.end(), DcRecord{DcRecord::Op::SetViewportOrg, 0, 414});
    EXPECT_LT(mapMode, firstStroke);
    EXPECT_LT(origin, firstStroke);
}

TEST_F(SceneTest, CouplerPiecesLieOnOneLineForEveryAngle) {
    // The coupler is rigid: P, G and H are collinear, so its two strokes make one segment.
    for (int angle = 0; angle <= 720; angle += 7) {
        // The two ends of the crank length's range. Steps of 7 degrees do not divide 360, so the
        // second turn visits other angles than the first: 364 is 4 degrees.
        for (float len1 : {1.0f, 10.0f}) {
            LinkageState pose{};
            SolveLinkage(angle, len1, 25, pose);
            // The truncated coordinates are used because they are what gets drawn. Truncation
            // moves a joint by less than one unit along each axis, so G need not lie exactly on
            // the line, and one unit is allowed.
            const double px = ToLogical(pose.crankPin.x), py = ToLogical(pose.crankPin.y);
            const double gx = ToLogical(pose.rockerEnd.x), gy = ToLogical(pose.rockerEnd.y);
            const double hx = ToLogical(pose.couplerPoint.x), hy = ToLogical(pose.couplerPoint.y);
            // Distance of G from the line P–H, in logical units.
            const double cross = (hx - px) * (gy - py) - (hy - py) * (gx - px);
            // The cross product is twice the area of triangle P, G, H; divided by the base P–H it
            // gives the height. The base is about 60 * 15 = 900 units long, so the divisor stays
            // far from zero.
            const double distance = std::abs(cross) / std::hypot(hx - px, hy - py);
            SCOPED_TRACE("angle " + std::to_string(angle) + ", len1 " + std::to_string(len1));
            EXPECT_LE(distance, 1.0);
        }
    }
}

TEST_F(SceneTest, HandsBackThePreviousPenAndReleasesItsOwn) {
    DrawScene(dc, DrawingArea(kClient), LinkageState{});
    EXPECT_EQ(dc.CurrentPen(), previousPen);
    // An equal count means that each pen made while drawing was also destroyed.
    EXPECT_EQ(LivePenCount(), livePensBefore);
}

TEST_F(SceneTest, OriginFollowsTheBottomEdgeNotTheWidth) {
    // The second case changes only the width and must keep 414; the third changes only the height
    // and gives 600 - 5 = 595.
    const struct {
        CRect client;
        int originY;
    } cases[] = {{{0, 0, 653, 419}, 414}, {{0, 0, 300, 419}, 414}, {{0, 0, 653, 600}, 595}};
    for (const auto& c : cases) {
        // The origin is read at a fixed index below, so the records of the case before must be
        // gone.
        dc.Clear();
        DrawScene(dc, DrawingArea(c.client), LinkageState{});
        ASSERT_GE(dc.Records().size(), 2u);
        EXPECT_EQ(dc.Records()[1], (DcRecord{DcRecord::Op::SetViewportOrg, 0, c.originY}));
    }
}

}  // namespace
