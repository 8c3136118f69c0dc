// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The picture of a pose: the mapping to logical units, the exact strokes, the pens.
#include "render/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "model/animation.h"
#include "model/linkage.h"
#include "platform/image_dc.h"
#include "platform/pen.h"
#include "tests/support/recording_dc.h"
#include "tests/support/probes.h"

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

// The strokes of a scene as the recording device sees them, built from polylines.
struct Polyline {
    int penWidth;
    std::vector<POINT> points;
};

// Turns polylines into the records one DrawScene call should leave: mapping mode, viewport origin,
// strokes, and last the pen that was selected before.
std::vector<DcRecord> ExpectedScene(int originY, const std::vector<Polyline>& polylines,
                                    const DcRecord& previousPen) {
    std::vector<DcRecord> out;
    out.push_back({DcRecord::Op::SetMapMode, MM_LOMETRIC, 0});
    out.push_back({DcRecord::Op::SetViewportOrg, 0, originY});
    // No polyline has this width, so the first one always selects a pen.
    int pen = -1;
    for (const auto& line : polylines) {
        // A pen is selected only when the width changes. The scene's 18 polylines, grouped by
        // widths 7, 30 and 50, therefore give three selections.
        if (line.penWidth != pen) {
            pen = line.penWidth;
            out.push_back({DcRecord::Op::SelectPen, 0, 0, PS_SOLID, pen, RGB(0, 0, 0)});
        }
        // Every polyline needs at least one point. A dot is written as the same point twice and
        // becomes a MoveTo and a LineTo to one place, where the pen's width makes the mark.
        out.push_back({DcRecord::Op::MoveTo, line.points[0].x, line.points[0].y});
        for (size_t i = 1; i < line.points.size(); ++i) {
            out.push_back({DcRecord::Op::LineTo, line.points[i].x, line.points[i].y});
        }
    }
    out.push_back(previousPen);
    return out;
}

// Everything but the moving joints: supports and fixed pivots, in logical units.
std::vector<Polyline> SceneStrokes(POINT o, POINT p, POINT g, POINT h, POINT k) {
    // The fixed pivots, mapped by hand: (30, 25) gives 55 * 15 = 825 and 50 * 15 = 750; (60, -10)
    // gives 85 * 15 = 1275 and 15 * 15 = 225. They are literals so that an error in ToLogical
    // cannot hide in the expectation.
    const POINT q{825, 750};
    const POINT t{1275, 225};
    return {
        {7, {o, p, g, q}},
        {7, {g, h}},
        {7, {t, k}},
        {7, {o, {390, 345}}},
        {7, {{225, 75}, {225, 345}, {525, 345}, {525, 75}}},
        {7, {{360, 345}, {375, 375}}},
        {7, {q, {840, 780}}},
        {7, {{675, 1050}, {675, 780}, {975, 780}, {975, 1050}}},
        {7, {{810, 780}, q}},
        {7, {t, {1290, 195}}},
        {7, {{1125, 75}, {1125, 195}, {1425, 195}, {1425, 75}}},
        {7, {{1260, 195}, t}},
        {30, {p, p}},
        {30, {g, g}},
        {30, {o, o}},
        {30, {q, q}},
        {30, {t, t}},
        {50, {h, h}},
    };
}

std::string Describe(const DcRecord& r) {
    // Indexed by the numeric value of Op, so the names must stay in the order of its enumerators.
    static const char* const kOps[] = {"SetMapMode", "SetViewportOrg", "SelectPen",
                                       "MoveTo",     "LineTo",         "DrawIcon"};
    std::string s = kOps[static_cast<int>(r.op)];
    s += "(" + std::to_string(r.x) + ", " + std::to_string(r.y);
    if (r.op == DcRecord::Op::SelectPen) s += ", width " + std::to_string(r.penWidth);
    return s + ")";
}

void ExpectSameRecords(const std::vector<DcRecord>& actual, const std::vector<DcRecord>& expected) {
    // Running to the longer length reports missing and surplus records too, with "(none)" on the
    // short side.
    const size_t n = std::max(actual.size(), expected.size());
    std::string diff;
    for (size_t i = 0; i < n; ++i) {
        const std::string a = i < actual.size() ? Describe(actual[i]) : "(none)";
        const std::string e = i < expected.size() ? Describe(expected[i]) : "(none)";
        // The two length checks come first so that neither vector is indexed past its end.
        // Equality is decided on the records, not on their text, which leaves out pen style and
        // colour.
        if (i >= actual.size() || i >= expected.size() || !(actual[i] == expected[i])) {
            diff += "  #" + std::to_string(i) + ": got " + a + ", want " + e + "\n";
        }
    }
    EXPECT_TRUE(diff.empty()) << "stroke differences:\n" << diff;
}

// A client area 419 pixels high puts the picture's base line at device y 414.
const CRect kClient{0, 0, 653, 419};

class SceneTest : public ::testing::Test {
protected:
    CRecordingDC dc;
    // Initialised from dc, so it must stay declared after it. Both this and the pen count are
    // taken before the test body draws.
    DcRecord previousPen = dc.CurrentPen();
    int livePensBefore = LivePenCount();
};

TEST_F(SceneTest, ZeroPoseDrawsEveryStrokeOnTheCrankPivot) {
    // Every joint of an all-zero pose is at (0, 0), which maps to (375, 375). The links to the
    // rocker and follower pivots still have length, as those pivots do not come from the pose.
    const LinkageState zero{};
    DrawScene(dc, DrawingArea(kClient), zero);
    const POINT o{375, 375};
    ExpectSameRecords(dc.Records(), ExpectedScene(414, SceneStrokes(o, o, o, o, o), previousPen));
}

TEST_F(SceneTest, StartingPoseStrokesTheSolvedJoints) {
    LinkageState pose{};
    // The crank points straight up with length 5, so P maps to y (5 + 25) * 15 = 450. K stands 40
    // above the follower pivot, at (30 + 25) * 15 = 825.
    SolveLinkage(90, 5, 20, pose);
    DrawScene(dc, DrawingArea(kClient), pose);
    // P (0.000231, 5), G (30.0002, 5), H (60.0002, 5), K (60.0006, 30).
    ExpectSameRecords(dc.Records(), ExpectedScene(414,
                                                  SceneStrokes({375, 375}, {375, 450}, {825, 450},
                                                               {1275, 450}, {1275, 825}),
                                                  previousPen));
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

// Device pixel of a logical point under MM_LOMETRIC at 96 dpi with the origin at (0, 414).
POINT Device(int lx, int ly) {
    // A logical unit is 0.1 mm and an inch is 254 of them. Logical y grows upward and device y
    // downward, hence the subtraction: (375, 375) lands at 141.7 and 414 - 141.7 = 272.3, so pixel
    // (142, 272).
    const double s = 96.0 / 254.0;
    return {static_cast<LONG>(std::lround(lx * s)), static_cast<LONG>(std::lround(414 - ly * s))};
}

TEST(ScenePixels, PivotDotsLieWhereTheMappingPutsThem) {
    CImageDC image(kClient.Width(), kClient.Height());
    LinkageState pose{};
    SolveLinkage(90, 5, 20, pose);
    DrawScene(image, DrawingArea(kClient), pose);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    // Links and supports also meet at the pivots' centres, so black there does not prove a dot.
    // The probe 4 pixels to the side does, since the 7-unit strokes are under 3 pixels wide and
    // miss it. The scene consists of strokes only, so white has to be the image's own background.
    const struct {
        const char* name;
        POINT at;
        COLORREF colour;
    } probes[] = {
        {"crank pivot O", Device(375, 375), black},
        {"rocker pivot Q", Device(825, 750), black},
        {"follower pivot T", Device(1275, 225), black},
        {"coupler point H", Device(1275, 450), black},
        // 4 pixels from O's centre: inside its 3 mm (11 px) dot.
        {"inside the O dot", {Device(375, 375).x + 4, Device(375, 375).y}, black},
        // 9 pixels left of O: past the dot's radius and clear of the strut.
        {"beside the O dot", {Device(375, 375).x - 9, Device(375, 375).y - 3}, white},
        {"empty top left", {20, 20}, white},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(PixelAt(image, p.at.x, p.at.y), p.colour) << "at " << p.at.x << ", " << p.at.y;
    }
}

}  // namespace
