// The picture velto-pose draws: the window's scene, the traced paths under it, the pixels of
// an offscreen image and the SVG made from a recording.
#include "tools/pose_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/linkage.h"
#include "platform/image_dc.h"
#include "platform/recording_dc.h"
#include "render/scene.h"
#include "tools/svg_picture.h"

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
            EXPECT_EQ(image.GetPixel(centre.x, centre.y), black);
            // The 3 mm dot is 5.7 px in radius; 9 px to the left nothing else is drawn.
            EXPECT_EQ(image.GetPixel(centre.x - 9, centre.y), kPictureBackground);
        }
        EXPECT_EQ(image.GetPixel(3, 3), kPictureBackground);
    }
}

struct SvgCase {
    const char* name;
    std::vector<DcRecord> records;
    std::vector<std::string> elements;  // each must appear, in this order
    std::vector<std::string> absent = {};
};

void PrintTo(const SvgCase& c, std::ostream* os) {
    *os << c.name;
}

const DcRecord kWidePen{Op::SelectPen, 0, 0, PS_SOLID, 30, RGB(0, 0, 0)};

const SvgCase kSvgCases[] = {
    {"DotIsACircleAsWideAsThePen",
     {{Op::SetMapMode, MM_LOMETRIC, 0},
      {Op::SetViewportOrg, 0, 100},
      kWidePen,
      {Op::MoveTo, 254, 254},
      {Op::LineTo, 254, 254}},
     {"<circle cx=\"96.5\" cy=\"4.5\" r=\"5.669\" fill=\"#000000\"/>"}},
    {"LinesOfOnePenShareAPathWithRoundEnds",
     {{Op::SetMapMode, MM_LOMETRIC, 0},
      {Op::SetViewportOrg, 10, 100},
      {Op::SelectPen, 0, 0, PS_SOLID, 7, RGB(0, 102, 204)},
      {Op::MoveTo, 0, 0},
      {Op::LineTo, 254, 0},
      {Op::LineTo, 254, 127},
      {Op::MoveTo, 0, 254},
      {Op::LineTo, 0, 0}},
     {"<path d=\"M10.5 100.5 L106.5 100.5 L106.5 52.5 M10.5 4.5 L10.5 100.5\" fill=\"none\" "
      "stroke=\"#0066cc\" "
      "stroke-width=\"2.646\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"}},
    {"TextModeIsOnePixelPerUnitDownward",
     {{Op::SetViewportOrg, 5, 5}, {Op::MoveTo, 1, 2}, {Op::LineTo, 3, 4}},
     {"<path d=\"M6.5 7.5 L8.5 9.5\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\""}},
    {"ZeroLengthLineOfAThinPenDrawsNothing",
     {{Op::MoveTo, 1, 2}, {Op::LineTo, 1, 2}},
     {"fill=\"#ffffff\"/>\n</svg>\n"}},
    {"DotsAndPathsKeepTheirDrawingOrder",
     {{Op::SetMapMode, MM_LOMETRIC, 0},
      kWidePen,
      {Op::MoveTo, 0, 0},
      {Op::LineTo, 0, -254},
      {Op::MoveTo, 254, 0},
      {Op::LineTo, 254, 0},
      {Op::MoveTo, 0, 0},
      {Op::LineTo, 254, 0}},
     {"<path d=\"M0.5 0.5 L0.5 96.5\"", "<circle cx=\"96.5\" cy=\"0.5\"",
      "<path d=\"M0.5 0.5 L96.5 0.5\""}},
    {"PenThinnerThanAPixelIsStillOnePixelWide",
     {{Op::SetMapMode, MM_LOMETRIC, 0},
      {Op::SelectPen, 0, 0, PS_SOLID, 1, RGB(0, 0, 0)},
      {Op::MoveTo, 0, 0},
      {Op::LineTo, 254, 0}},
     {"stroke-width=\"1\""}},
    {"DotAtTheEndOfARunningPathAddsNothing",
     {{Op::SetMapMode, MM_LOMETRIC, 0},
      kWidePen,
      {Op::MoveTo, 0, 0},
      {Op::LineTo, 254, 0},
      {Op::LineTo, 254, 0},
      {Op::LineTo, 508, 0}},
     {"<path d=\"M0.5 0.5 L96.5 0.5 L192.5 0.5\""},
     {"<circle"}},
};

class SvgFromRecordsTest : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgFromRecordsTest, MapsStrokesAsTheDeviceContextDoes) {
    const SvgCase& c = GetParam();
    const SvgPage page{200, 100, RGB(255, 255, 255), 96,
                       DcRecord{Op::SelectPen, 0, 0, PS_SOLID, 0, RGB(0, 0, 0)}};
    const std::string svg = svgFromRecords(c.records, page);
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg;
    EXPECT_NE(svg.find("width=\"200\" height=\"100\" viewBox=\"0 0 200 100\""), std::string::npos);
    std::size_t from = 0;
    for (const std::string& element : c.elements) {
        const std::size_t at = svg.find(element, from);
        ASSERT_NE(at, std::string::npos) << element << "\nin\n" << svg;
        from = at + element.size();
    }
    for (const std::string& element : c.absent) {
        EXPECT_EQ(svg.find(element), std::string::npos) << element << "\nin\n" << svg;
    }
}

INSTANTIATE_TEST_SUITE_P(PosePicture, SvgFromRecordsTest, ::testing::ValuesIn(kSvgCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
