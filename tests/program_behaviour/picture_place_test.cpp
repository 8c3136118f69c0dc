// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Where the window puts its picture: inside its frame, at its own size where it fits and
// fitted where it does not, read back from the strokes a repaint asks of the test port.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "model/linkage.h"
#include "render/scene.h"
#include "tests/program_behaviour/behaviour_fixture.h"

namespace {

namespace testport = velto::testport;
using Access = LinkageDlgTestAccess;

// The test port's frame is the template's {7, 40, 330, 211} dialog units at two pixels a
// unit: x 14 to 674, y 80 to 502. Inside its two-pixel lines, and at the top below the middle
// of its caption's line (8 units, 16 pixels, so 8 down): 16, 90, 672, 500.
constexpr RECT kInterior{16, 90, 672, 500};

// What one repaint drew: its viewport origin and its ink's box in device pixels (pens'
// half widths included), and the strokes' points in logical units.
struct Drawn {
    POINT origin{};
    double left = 1e9;
    double top = 1e9;
    double right = -1e9;
    double bottom = -1e9;
    std::vector<POINT> points;
};

Drawn Read(const CallList& calls, int dpi) {
    const double pixelsPerLogical = dpi / 254.0;
    Drawn drawn;
    std::map<std::string, int> penWidths;
    int width = 0;
    for (const std::string& call : calls) {
        std::istringstream in(call);
        std::string name;
        in >> name;
        if (name == "CreatePen") {
            std::string number;
            int style = 0;
            in >> number >> style >> penWidths[number];
        } else if (name == "SelectObject") {
            std::string dc, pen, number;
            in >> dc >> pen >> number;
            width = penWidths[number];
        } else if (name == "SetViewportOrgEx") {
            std::string dc;
            in >> dc >> drawn.origin.x >> drawn.origin.y;
        } else if (name == "MoveToEx" || name == "LineTo") {
            std::string dc;
            POINT p{};
            in >> dc >> p.x >> p.y;
            drawn.points.push_back(p);
            const double x = drawn.origin.x + p.x * pixelsPerLogical;
            const double y = drawn.origin.y - p.y * pixelsPerLogical;
            const double half = width / 2.0 * pixelsPerLogical;
            drawn.left = std::min(drawn.left, x - half);
            drawn.right = std::max(drawn.right, x + half);
            drawn.top = std::min(drawn.top, y - half);
            drawn.bottom = std::max(drawn.bottom, y + half);
        }
    }
    return drawn;
}

struct PlaceCase {
    const char* name;
    int dpi;
    int angle;
    int len1;
    int len2;
    // The viewport origin the picture is placed at (device pixels).
    POINT origin;
    // The crank pivot's dot, model (0, 0), in logical units: 375 at the picture's own size.
    int pivot;
};

// At 96 dpi the picture, kPictureExtent's 1554 x 983 logical units, is 587.3 x 371.5 pixels:
// it fits the 654 x 408 pixels inside the frame less a pixel each side, and is centred:
// x (16 + 672 - (210 + 1764) x 96/254) / 2 = -29.0, y (90 + 500 + (71 + 1054) x 96/254) / 2 =
// 507.6. At 144 dpi it would be 881 x 557 pixels: fitted, the height binds. The pens keep
// their width (4 logical units of reach at the top and the bottom), so the scale is
// (408 x 254/144 - 8) / (983 - 8) = 0.7299 and the crank pivot's 375 becomes 273; the scaled
// box runs from 225 x 0.7299 - 15 = 149.2 to 1760 x 0.7299 + 4 = 1288.6 across and from
// 75 x 0.7299 - 4 = 50.7 to 1050 x 0.7299 + 4 = 770.4 up, so centred the origin is
// ((688 - 1437.9 x 144/254) / 2, (590 + 821.1 x 144/254) / 2) = (-63.6, 527.8).
const PlaceCase kPlaceCases[] = {
    {"fits at 96 dpi, crank pin leftmost", 96, 180, 10, 20, {-29, 508}, 375},
    {"fits at 96 dpi, a middle pose", 96, 90, 5, 22, {-29, 508}, 375},
    {"fitted at 144 dpi, crank pin leftmost", 144, 180, 10, 20, {-64, 528}, 273},
    {"fitted at 144 dpi, a middle pose", 144, 400, 3, 25, {-64, 528}, 273},
};

class PicturePlace : public BehaviourFixture<::testing::TestWithParam<PlaceCase>> {
protected:
    void TearDown() override {
        testport::SetLogicalDpi(96);
        BehaviourFixture::TearDown();
    }
};

TEST_P(PicturePlace, ThePictureLiesInsideItsFrameAtItsOwnSizeOrFitted) {
    const PlaceCase& c = GetParam();
    testport::SetLogicalDpi(c.dpi);
    Access::Len1(dlg).SetPos(c.len1);
    Access::Len2(dlg).SetPos(c.len2);
    Access::Angle(dlg).SetPos(c.angle);
    testport::ClearCalls();
    Tick();
    EXPECT_TRUE(SameSequence(CallsStartingWith({"InvalidateRect"}),
                             {"InvalidateRect " + Dialog() + " 16 90 672 500 erase"}));
    const Drawn drawn = Read(PaintCalls(), c.dpi);
    ASSERT_FALSE(drawn.points.empty());
    EXPECT_EQ(drawn.origin.x, c.origin.x);
    EXPECT_EQ(drawn.origin.y, c.origin.y);
    // The scene's first stroke starts at the crank pivot.
    EXPECT_EQ(drawn.points.front().x, c.pivot);
    EXPECT_EQ(drawn.points.front().y, c.pivot);
    EXPECT_GE(drawn.left, kInterior.left);
    EXPECT_GE(drawn.top, kInterior.top);
    EXPECT_LE(drawn.right, kInterior.right);
    EXPECT_LE(drawn.bottom, kInterior.bottom);
    if (c.pivot == 375) {
        // At its own size: the strokes are the scene's, point for point.
        LinkageState pose;
        SolveLinkage(c.angle, static_cast<float>(c.len1), static_cast<float>(c.len2), pose);
        std::vector<POINT> scene;
        for (const SceneStroke& s : SceneStrokesOf(pose)) {
            scene.insert(scene.end(), s.points.begin(), s.points.begin() + s.count);
        }
        ASSERT_EQ(drawn.points.size(), scene.size());
        for (std::size_t i = 0; i < scene.size(); ++i) {
            EXPECT_EQ(drawn.points[i].x, scene[i].x) << i;
            EXPECT_EQ(drawn.points[i].y, scene[i].y) << i;
        }
    } else {
        // Fitted: as tall as the frame's inside allows, within two pixels at the top and the
        // bottom (every pose holds the supports' tops and feet).
        EXPECT_LE(drawn.top - kInterior.top, 2.0);
        EXPECT_LE(kInterior.bottom - drawn.bottom, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PicturePlace, ::testing::ValuesIn(kPlaceCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

}  // namespace
