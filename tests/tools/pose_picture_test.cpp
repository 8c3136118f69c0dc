// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The picture velto-pose draws, on the Qt port: the pixels of an offscreen image and the SVG
// of a replayed drawing (its strokes in logical units are pose_picture_records_test.cpp's).
#include "render/pose_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/linkage.h"
#include "platform/image_dc.h"
#include "platform/pen.h"
#include "platform/svg_dc.h"
#include "render/drawing_area.h"
#include "render/point_labels.h"
#include "render/scene.h"
#include "tests/support/probes.h"
#include "tests/support/recording_dc.h"
#include "tests/tools/svg_shapes.h"

namespace {

using Op = DcRecord::Op;

struct MappingCase {
    const char* name;
    int width;
    int height;
    PictureMapping mapping;  // worked out by hand from the rule in pose_picture.h
};

const MappingCase kMappingCases[] = {
    // The default picture is the window's drawing at 96 dpi, the base line 5 px up.
    {"default", 680, 420, {96, {0, 415}}},
    // 700 * 96 / 680 = 98.8; (700 - 694.17) / 2 = 2.92, (600 - 428.75) / 2 + 423.65 = 509.27.
    {"tall", 700, 600, {98, {2, 509}}},
    // 500 * 96 / 680 = 70.6; (500 - 495.83) / 2 = 2.08, (420 - 306.25) / 2 + 302.60 = 359.48.
    // x is rounded down, y to the nearest.
    {"narrower", 500, 420, {70, {2, 359}}},
    // 1600 * 96 / 680 = 225.9, 1000 * 96 / 420 = 228.6; (1600 - 1593.75) / 2 = 3.13,
    // (1000 - 984.38) / 2 + 972.66 = 980.47.
    {"large", 1600, 1000, {225, {3, 980}}},
    // The height decides: 210 * 96 / 420 = 48; (340 - 340) / 2 = 0, 0 + 207.5 rounds up.
    {"half", 340, 210, {48, {0, 208}}},
    // The smallest: 16 * 96 / 680 = 2.26; (16 - 14.17) / 2 = 0.92, (16 - 8.75) / 2 + 8.65 = 12.27.
    {"smallest", 16, 16, {2, {0, 12}}},
    // 8192 * 96 / 680 = 1156.5; (8192 - 8188.33) / 2 = 1.83, (8192 - 5057.5) / 2 + 4997.29.
    {"largest", 8192, 8192, {1156, {1, 6565}}},
};

TEST(PictureMapping, ScalesTheDefaultPictureByWholeDpiStepsAndCentresIt) {
    for (const MappingCase& c : kMappingCases) {
        SCOPED_TRACE(c.name);
        const PictureMapping m = pictureMapping(c.width, c.height);
        EXPECT_EQ(m.logicalDpi, c.mapping.logicalDpi);
        EXPECT_EQ(m.origin.x, c.mapping.origin.x);
        EXPECT_EQ(m.origin.y, c.mapping.origin.y);
    }
}

// Device pixel of a logical point under MM_LOMETRIC at a mapping's dpi and origin.
POINT Device(int lx, int ly, const PictureMapping& m) {
    const double s = m.logicalDpi / 254.0;
    return {static_cast<LONG>(std::lround(m.origin.x + lx * s)),
            static_cast<LONG>(std::lround(m.origin.y - ly * s))};
}

TEST(PosePicture, PivotDotsLieWhereTheMappingPutsThemAtAnySize) {
    const struct {
        const char* name;
        int x;
        int y;
    } pivots[] = {{"O", 375, 375}, {"Q", 825, 750}, {"T", 1275, 225}};
    const COLORREF black = RGB(0, 0, 0);
    for (const MappingCase& size : kMappingCases) {
        if (size.width * size.height > 2'000'000 || size.width < 100) {
            continue;  // the pixels of the largest are not needed, nor the dots of the smallest
        }
        SCOPED_TRACE(size.name);
        CImageDC image(size.width, size.height, kPictureBackground, 1.0, size.mapping.logicalDpi);
        drawPosePicture(image, {0, 10, 20, size.width, size.height, true});
        // The 3 mm dot's radius in pixels at this dpi.
        const double radius = 15 * size.mapping.logicalDpi / 254.0;
        for (const auto& pivot : pivots) {
            SCOPED_TRACE(pivot.name);
            const POINT centre = Device(pivot.x, pivot.y, size.mapping);
            EXPECT_EQ(PixelAt(image, centre.x, centre.y), black);
            // Past the dot's radius to the left nothing else is drawn.
            EXPECT_EQ(PixelAt(image, centre.x - static_cast<int>(std::ceil(radius + 3)), centre.y),
                      kPictureBackground);
        }
        EXPECT_EQ(PixelAt(image, 3, 3), kPictureBackground);
    }
}

// The smallest rectangle holding every pixel that is not the background.
struct InkBox {
    int left = 0;
    int top = 0;
    int right = -1;  // inclusive; right < left for a blank picture
    int bottom = -1;
};

InkBox InkOf(const CImageDC& image) {
    InkBox box{image.PixelWidth(), image.PixelHeight(), -1, -1};
    for (int y = 0; y < image.PixelHeight(); ++y) {
        const std::uint32_t* row = image.PixelRow(y);
        for (int x = 0; x < image.PixelWidth(); ++x) {
            if ((row[x] & 0xffffff) != 0xffffff) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

// The pose that reaches farthest right (the follower tip at ANGLE 57, LEN1 10, LEN2 25) over
// both paths: the widest drawing the sliders allow.
constexpr PictureRequest kWidest{57, 10, 25, 680, 420, true};

// The drawing at any size is the default one scaled by the dpi's share of 96 and moved to
// the mapping's origin: its ink box is the default's, scaled, within the pixel the default's
// edges were rounded to (a pixel at this scale), and the pens' rounding. Drawn for the size
// onto a canvas larger by a margin on the right and below, no ink falls outside the size: the
// picture cuts nothing off.
TEST(PosePicture, AnySizeShowsTheWholeDrawingScaledAndCentred) {
    CImageDC reference(680, 420, kPictureBackground, 1.0, 96);
    drawPosePicture(reference, kWidest);
    const InkBox base = InkOf(reference);
    ASSERT_GT(base.left, 0);
    ASSERT_GT(base.top, 0);
    ASSERT_LT(base.right, 679);
    ASSERT_LT(base.bottom, 419);
    const struct {
        int width;
        int height;
    } sizes[] = {{340, 210}, {300, 900}, {1600, 1000}, {2400, 300}, {100, 100},
                 {16, 16},   {16, 8192}, {8192, 16},   {85, 53},    {78, 100}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const PictureMapping m = pictureMapping(size.width, size.height);
        constexpr int kMargin = 20;
        CImageDC image(size.width + kMargin, size.height + kMargin, kPictureBackground, 1.0,
                       m.logicalDpi);
        PictureRequest request = kWidest;
        request.width = size.width;
        request.height = size.height;
        drawPosePicture(image, request);
        const InkBox ink = InkOf(image);
        const double scale = m.logicalDpi / 96.0;
        // The default picture's frame, scaled and centred: the same margin on either side.
        const double frameLeft = (size.width - 680 * scale) / 2;
        const double frameTop = (size.height - 420 * scale) / 2;
        EXPECT_LT(frameLeft - m.origin.x, 1);
        EXPECT_GE(frameLeft - m.origin.x, 0);
        EXPECT_LE(std::abs(frameTop + 415 * scale - m.origin.y), 0.5);
        EXPECT_GE(frameLeft, 0);
        EXPECT_GE(frameTop, 0);
        // The largest scale that fits: one dpi more would not.
        EXPECT_TRUE(680 * (m.logicalDpi + 1) > 96 * size.width ||
                    420 * (m.logicalDpi + 1) > 96 * size.height);
        // A pen never gets thinner than a pixel, so at small scales the ink reaches a pixel
        // further than the scaled default.
        const double slack = 2 + scale;
        EXPECT_NEAR(ink.left, m.origin.x + base.left * scale, slack);
        EXPECT_NEAR(ink.right, m.origin.x + base.right * scale, slack);
        EXPECT_NEAR(ink.top, m.origin.y + (base.top - 415) * scale, slack);
        EXPECT_NEAR(ink.bottom, m.origin.y + (base.bottom - 415) * scale, slack);
        EXPECT_GE(ink.left, 0);
        EXPECT_GE(ink.top, 0);
        EXPECT_LT(ink.right, size.width);
        EXPECT_LT(ink.bottom, size.height);
    }
}

// The default size is today's picture: the window's own scene at 96 dpi on a 680 x 420 client
// area, pixel for pixel.
TEST(PosePicture, DefaultSizeIsTheWindowsSceneAt96DpiPixelForPixel) {
    for (const int angle : {0, 57, 207, 333}) {
        SCOPED_TRACE(angle);
        CImageDC picture(680, 420, kPictureBackground, 1.0, pictureMapping(680, 420).logicalDpi);
        drawPosePicture(picture, {angle, 10, 25, 680, 420, false});
        CImageDC window(680, 420, kPictureBackground, 1.0, 96);
        LinkageState pose;
        SolveLinkage(angle, 10, 25, pose);
        DrawScene(window, DrawingArea(RECT{0, 0, 680, 420}), pose);
        int differing = 0;
        for (int y = 0; y < 420; ++y) {
            for (int x = 0; x < 680; ++x) {
                differing += picture.PixelRow(y)[x] != window.PixelRow(y)[x] ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// The letters are drawn where PlacePointLabels puts them and nowhere else: a labelled picture
// differs from the plain one only inside the letters' boxes (mapped to pixels, a pixel of
// antialiasing around), and inside each box it differs; at the default size and scaled up.
TEST(PosePicture, LabelsChangeOnlyTheirBoxesAndEachBoxHoldsItsLetter) {
    for (const MappingCase& size : kMappingCases) {
        if (size.width * size.height > 2'000'000 || size.width < 300) {
            continue;
        }
        SCOPED_TRACE(size.name);
        const PictureRequest plain{207, 10, 20, size.width, size.height, true, false};
        PictureRequest labelled = plain;
        labelled.labels = true;
        CImageDC without(size.width, size.height, kPictureBackground, 1.0, size.mapping.logicalDpi);
        CImageDC with(size.width, size.height, kPictureBackground, 1.0, size.mapping.logicalDpi);
        drawPosePicture(without, plain);
        drawPosePicture(with, labelled);
        LinkageState pose;
        SolveLinkage(207, 10, 20, pose);
        const TracedPaths traced = tracePaths(10, 20);
        std::vector<std::vector<POINT>> paths;
        for (const auto* path : {&traced.couplerPoint, &traced.followerTip}) {
            std::vector<POINT>& logical = paths.emplace_back();
            for (const Point p : *path) {
                logical.push_back({ToLogical(p.x), ToLogical(p.y)});
            }
        }
        const auto labels = PlacePointLabels(pose, pictureFrame(), paths, kTracePenWidth);
        // Each box in device pixels, one pixel wider all round for antialiasing.
        std::vector<RECT> boxes;
        for (const PointLabel& label : labels) {
            const LogicalBox b = LabelBox(label);
            const POINT topLeft = Device(b.left, b.top, size.mapping);
            const POINT bottomRight = Device(b.right, b.bottom, size.mapping);
            boxes.push_back({topLeft.x - 2, topLeft.y - 2, bottomRight.x + 2, bottomRight.y + 2});
        }
        std::vector<int> inked(boxes.size(), 0);
        int strays = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                if (with.PixelRow(y)[x] == without.PixelRow(y)[x]) {
                    continue;
                }
                bool inABox = false;
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    const RECT& b = boxes[i];
                    if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) {
                        inABox = true;
                        ++inked[i];
                    }
                }
                strays += inABox ? 0 : 1;
            }
        }
        EXPECT_EQ(strays, 0);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_GT(inked[i], 10) << labels[i].letter;
        }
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
