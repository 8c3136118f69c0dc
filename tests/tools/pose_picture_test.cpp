// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The picture velto-pose draws: the window's scene, the traced paths under it, the pixels of
// an offscreen image and the SVG made from a recording.
#include "tools/pose_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/linkage.h"
#include "platform/image_dc.h"
#include "platform/pen.h"
#include "tests/support/recording_dc.h"
#include "platform/svg_dc.h"
#include "render/scene.h"
#include "tests/tools/svg_shapes.h"
#include "tests/support/probes.h"

namespace {

using Op = DcRecord::Op;

std::vector<DcRecord> Recorded(const PictureRequest& request) {
    CRecordingDC dc;
    drawPosePicture(dc, request);
    return dc.Records();
}

std::vector<DcRecord> SceneAlone(const PictureRequest& request) {
    LinkageState pose;
    SolveLinkage(request.angle, static_cast<float>(request.len1), static_cast<float>(request.len2),
                 pose);
    CRecordingDC dc;
    DrawScene(dc, pictureDrawingArea(request.width, request.height), pose);
    return dc.Records();
}

// The MoveTo and LineTo points drawn while the pen of `colour` is selected.
std::vector<POINT> VerticesInColour(const std::vector<DcRecord>& records, COLORREF colour) {
    std::vector<POINT> vertices;
    bool selected = false;
    for (const DcRecord& r : records) {
        if (r.op == Op::SelectPen) {
            selected = r.penColor == colour;
        } else if (selected && (r.op == Op::MoveTo || r.op == Op::LineTo)) {
            vertices.push_back({r.x, r.y});
        }
    }
    return vertices;
}

const PictureRequest kTraced{207, 10, 20, 680, 420, true};

TEST(PosePicture, WithoutTraceItIsExactlyTheWindowsScene) {
    const PictureRequest request{90, 5, 20, 680, 420, false};
    EXPECT_EQ(Recorded(request), SceneAlone(request));
}

TEST(PosePicture, TraceComesFirstUnderTheSameMappingThenTheWholeScene) {
    const std::vector<DcRecord> records = Recorded(kTraced);
    const std::vector<DcRecord> scene = SceneAlone(kTraced);
    ASSERT_GT(records.size(), scene.size());
    EXPECT_EQ(std::vector<DcRecord>(records.end() - static_cast<long>(scene.size()), records.end()),
              scene);
    EXPECT_EQ(records[0], (DcRecord{Op::SetMapMode, MM_LOMETRIC, 0}));
    EXPECT_EQ(records[1], (DcRecord{Op::SetViewportOrg, 0, 420 - 5}));
    for (const COLORREF colour : {kCouplerTraceColor, kFollowerTraceColor}) {
        const auto pen = std::find_if(records.begin(), records.end(), [&](const DcRecord& r) {
            return r.op == Op::SelectPen && r.penColor == colour;
        });
        ASSERT_NE(pen, records.end());
        EXPECT_EQ(pen->penStyle, PS_SOLID);
        EXPECT_EQ(pen->penWidth, kTracePenWidth);
    }
}

// Each vertex is the solved point converted by ToLogical, the scene's own conversion, so the
// curve runs through the dot the scene draws at H for every ANGLE of the turn.
TEST(PosePicture, TracedPathsPassThroughEverySolvedPositionOfHAndK) {
    const std::vector<DcRecord> records = Recorded(kTraced);
    const std::vector<POINT> h = VerticesInColour(records, kCouplerTraceColor);
    const std::vector<POINT> k = VerticesInColour(records, kFollowerTraceColor);
    ASSERT_EQ(h.size(), 361u);
    ASSERT_EQ(k.size(), 361u);
    for (int angle = 0; angle <= 359; ++angle) {
        LinkageState s;
        SolveLinkage(angle, 10, 20, s);
        const auto i = static_cast<std::size_t>(angle);
        EXPECT_EQ(h[i].x, ToLogical(s.couplerPoint.x)) << angle;
        EXPECT_EQ(h[i].y, ToLogical(s.couplerPoint.y)) << angle;
        EXPECT_EQ(k[i].x, ToLogical(s.followerTip.x)) << angle;
        EXPECT_EQ(k[i].y, ToLogical(s.followerTip.y)) << angle;
    }
    EXPECT_EQ(h.back().x, h.front().x);
    EXPECT_EQ(h.back().y, h.front().y);
    EXPECT_EQ(k.back().x, k.front().x);
    EXPECT_EQ(k.back().y, k.front().y);
}

// Device pixel of a logical point under MM_LOMETRIC at 96 dpi, base line 5 px above the bottom.
POINT Device(int lx, int ly, int height) {
    const double s = 96.0 / 254.0;
    return {static_cast<LONG>(std::lround(lx * s)),
            static_cast<LONG>(std::lround(height - 5 - ly * s))};
}

TEST(PosePicture, PivotDotsLieWhereTheMappingPutsThemAtAnySize) {
    const struct {
        const char* name;
        int width;
        int height;
    } sizes[] = {{"default", 680, 420}, {"tall", 700, 600}, {"cut off on the right", 500, 420}};
    const struct {
        const char* name;
        int x;
        int y;
    } pivots[] = {{"O", 375, 375}, {"Q", 825, 750}, {"T", 1275, 225}};
    const COLORREF black = RGB(0, 0, 0);
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        CImageDC image(size.width, size.height, kPictureBackground);
        drawPosePicture(image, {0, 10, 20, size.width, size.height, true});
        for (const auto& pivot : pivots) {
            SCOPED_TRACE(pivot.name);
            const POINT centre = Device(pivot.x, pivot.y, size.height);
            EXPECT_EQ(PixelAt(image, centre.x, centre.y), black);
            // The 3 mm dot is 5.7 px in radius; 9 px to the left nothing else is drawn.
            EXPECT_EQ(PixelAt(image, centre.x - 9, centre.y), kPictureBackground);
        }
        EXPECT_EQ(PixelAt(image, 3, 3), kPictureBackground);
    }
}

// Replays records on a device context: what DrawScene and the trace do, call by call.
void Replay(CDC& dc, const std::vector<DcRecord>& records) {
    std::vector<std::unique_ptr<CPen>> pens;
    CPen* original = nullptr;
    for (const DcRecord& r : records) {
        switch (r.op) {
            case Op::SetMapMode:
                dc.SetMapMode(r.x);
                break;
            case Op::SetViewportOrg:
                dc.SetViewportOrg(r.x, r.y);
                break;
            case Op::SelectPen:
                pens.push_back(std::make_unique<CPen>(r.penStyle, r.penWidth, r.penColor));
                if (CPen* old = dc.SelectObject(pens.back().get()); original == nullptr) {
                    original = old;
                }
                break;
            case Op::MoveTo:
                dc.MoveTo(r.x, r.y);
                break;
            case Op::LineTo:
                dc.LineTo(r.x, r.y);
                break;
            case Op::DrawIcon:
                break;
        }
    }
    // The pens go with this function; the context gets back the one it had.
    if (original != nullptr) {
        dc.SelectObject(original);
    }
}

/// A shape the SVG must hold: a line from (x0, y0) to (x1, y1), or a dot at (x0, y0).
struct ExpectedShape {
    const char* tag;  ///< "polyline" or "circle"
    double x0, y0, x1, y1;
    double size;         ///< A line's stroke width, a dot's radius, in pixels.
    const char* colour;  ///< Stroke of a line, fill of a dot.
};

struct SvgCase {
    const char* name;
    std::vector<DcRecord> records;
    std::vector<ExpectedShape> shapes;  // the drawn shapes after the background, in order
};

void PrintTo(const SvgCase& c, std::ostream* os) {
    *os << c.name;
}

const DcRecord kWidePen{Op::SelectPen, 0, 0, PS_SOLID, 30, RGB(0, 0, 0)};
// 30 and 7 tenths of a millimetre at 96 dpi: a dot's radius and a line's width in pixels.
constexpr double kWideDotRadius = 30 * 96.0 / 254 / 2;
constexpr double kSevenWide = 7 * 96.0 / 254;

const SvgCase kSvgCases[] = {
    {"DotIsACircleAsWideAsThePen",
     {{Op::SetMapMode, MM_LOMETRIC, 0},
      {Op::SetViewportOrg, 0, 100},
      kWidePen,
      {Op::MoveTo, 254, 254},
      {Op::LineTo, 254, 254}},
     {{"circle", 96.5, 4.5, 0, 0, kWideDotRadius, "#000000"}}},
    {"LinesHaveRoundEndsAndJoinsThroughPixelCentres",
     {{Op::SetMapMode, MM_LOMETRIC, 0},
      {Op::SetViewportOrg, 10, 100},
      {Op::SelectPen, 0, 0, PS_SOLID, 7, RGB(0, 102, 204)},
      {Op::MoveTo, 0, 0},
      {Op::LineTo, 254, 0},
      {Op::LineTo, 254, 127},
      {Op::MoveTo, 0, 254},
      {Op::LineTo, 0, 0}},
     {{"polyline", 10.5, 100.5, 106.5, 100.5, kSevenWide, "#0066cc"},
      {"polyline", 106.5, 100.5, 106.5, 52.5, kSevenWide, "#0066cc"},
      {"polyline", 10.5, 4.5, 10.5, 100.5, kSevenWide, "#0066cc"}}},
    {"TextModeIsOnePixelPerUnitDownward",
     {{Op::SetViewportOrg, 5, 5}, {Op::MoveTo, 1, 2}, {Op::LineTo, 3, 4}},
     {{"polyline", 6.5, 7.5, 8.5, 9.5, 1, "#000000"}}},
    {"ZeroLengthLineOfAThinPenDrawsNothing", {{Op::MoveTo, 1, 2}, {Op::LineTo, 1, 2}}, {}},
    {"DotsAndLinesKeepTheirDrawingOrder",
     {{Op::SetMapMode, MM_LOMETRIC, 0},
      kWidePen,
      {Op::MoveTo, 0, 0},
      {Op::LineTo, 0, -254},
      {Op::MoveTo, 254, 0},
      {Op::LineTo, 254, 0},
      {Op::MoveTo, 0, 0},
      {Op::LineTo, 254, 0}},
     {{"polyline", 0.5, 0.5, 0.5, 96.5, 2 * kWideDotRadius, "#000000"},
      {"circle", 96.5, 0.5, 0, 0, kWideDotRadius, "#000000"},
      {"polyline", 0.5, 0.5, 96.5, 0.5, 2 * kWideDotRadius, "#000000"}}},
    {"PenThinnerThanAPixelIsStillOnePixelWide",
     {{Op::SetMapMode, MM_LOMETRIC, 0},
      {Op::SelectPen, 0, 0, PS_SOLID, 1, RGB(0, 0, 0)},
      {Op::MoveTo, 0, 0},
      {Op::LineTo, 254, 0}},
     {{"polyline", 0.5, 0.5, 96.5, 0.5, 1, "#000000"}}},
    // The dot is the round cap already there: same centre, same size, no other ink.
    {"DotAtTheEndOfALineIsItsRoundCap",
     {{Op::SetMapMode, MM_LOMETRIC, 0},
      kWidePen,
      {Op::MoveTo, 0, 0},
      {Op::LineTo, 254, 0},
      {Op::LineTo, 254, 0},
      {Op::LineTo, 508, 0}},
     {{"polyline", 0.5, 0.5, 96.5, 0.5, 2 * kWideDotRadius, "#000000"},
      {"circle", 96.5, 0.5, 0, 0, kWideDotRadius, "#000000"},
      {"polyline", 96.5, 0.5, 192.5, 0.5, 2 * kWideDotRadius, "#000000"}}},
};

class SvgDcTest : public ::testing::TestWithParam<SvgCase> {};

// Six significant digits, as the SVG is written.
constexpr double kWritten = 0.0005 + 1e-9;

TEST_P(SvgDcTest, MapsStrokesAsTheImageDoes) {
    const SvgCase& c = GetParam();
    CSvgDC dc(200, 100, RGB(255, 255, 255), 96);
    Replay(dc, c.records);
    std::string svg;
    ASSERT_TRUE(dc.Finish(svg));
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg;
    EXPECT_EQ(svgViewBox(svg), "0 0 200 100");
    std::string why;
    const std::vector<SvgShape> shapes = readSvgShapes(svg, why);
    ASSERT_FALSE(shapes.empty()) << why;
    // First the page's background, then what was drawn.
    EXPECT_EQ(shapes[0].tag, "rect");
    EXPECT_EQ(shapes[0].text("fill"), "#ffffff");
    EXPECT_EQ(shapes[0].text("width"), "200");
    EXPECT_EQ(shapes[0].text("height"), "100");
    ASSERT_EQ(shapes.size(), 1 + c.shapes.size()) << svg;
    for (std::size_t i = 0; i < c.shapes.size(); ++i) {
        SCOPED_TRACE(i);
        const ExpectedShape& e = c.shapes[i];
        const SvgShape& s = shapes[1 + i];
        ASSERT_EQ(s.tag, e.tag);
        if (s.tag == "circle") {
            EXPECT_NEAR(s.number("cx"), e.x0, kWritten);
            EXPECT_NEAR(s.number("cy"), e.y0, kWritten);
            EXPECT_NEAR(s.number("r"), e.size, kWritten);
            EXPECT_EQ(s.text("fill"), e.colour);
            continue;
        }
        ASSERT_EQ(s.points.size(), 2u);
        EXPECT_NEAR(s.points[0].x, e.x0, kWritten);
        EXPECT_NEAR(s.points[0].y, e.y0, kWritten);
        EXPECT_NEAR(s.points[1].x, e.x1, kWritten);
        EXPECT_NEAR(s.points[1].y, e.y1, kWritten);
        EXPECT_NEAR(s.number("stroke-width"), e.size, kWritten);
        EXPECT_EQ(s.text("stroke"), e.colour);
        EXPECT_EQ(s.text("fill"), "none");
        EXPECT_EQ(s.text("stroke-linecap"), "round");
        EXPECT_EQ(s.text("stroke-linejoin"), "round");
    }
}

INSTANTIATE_TEST_SUITE_P(PosePicture, SvgDcTest, ::testing::ValuesIn(kSvgCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
