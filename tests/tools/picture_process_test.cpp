// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto-pose --png and --svg run as a process: with no display, into files that are replaced
// whole, with the pivots' dots and the traced curve where the page mapping puts them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/linkage.h"
#include "render/scene.h"
#include "tests/tools/process_runner.h"
#include "tests/tools/svg_shapes.h"
#include "tests/tools/temp_dir.h"

namespace {

const std::string kPose = VELTO_POSE_PATH;
const std::vector<std::string> kDisplayVariables = {"DISPLAY", "WAYLAND_DISPLAY",
                                                    "QT_QPA_PLATFORM"};

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QImage ReadPng(const std::string& bytes) {
    return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

std::vector<SvgShape> Shapes(const std::string& svg) {
    std::string why;
    std::vector<SvgShape> shapes = readSvgShapes(svg, why);
    EXPECT_FALSE(shapes.empty()) << why;
    return shapes;
}

struct DevicePoint {
    double x;
    double y;
};

// How a picture of one size maps the page, worked out by hand from the rule --help gives: the
// default 680 x 420 picture (base line 415) scaled by the largest dpi / 96 that fits both
// sides, dpi whole, and centred, the origin's x rounded down and its y to the nearest pixel.
struct Mapping {
    int dpi;
    int originX;
    int originY;
};
// 680 x 420 is the default picture itself.
constexpr Mapping kDefaultMapping{96, 0, 415};
// 720 * 96 / 680 = 101.6 and 500 * 96 / 420 = 114.3 give 101 dpi; (720 - 715.42) / 2 = 2.29
// and (500 - 441.88) / 2 + 415 * 101 / 96 = 465.68.
constexpr Mapping k720x500{101, 2, 466};
// 73 dpi (520 * 96 / 680 = 73.4); (520 - 517.08) / 2 = 1.46, (410 - 319.38) / 2 + 315.57 = 360.89.
constexpr Mapping k520x410{73, 1, 361};
// 98 dpi (700 * 96 / 680 = 98.8); (700 - 694.17) / 2 = 2.92, (450 - 428.75) / 2 + 423.65 = 434.27.
constexpr Mapping k700x450{98, 2, 434};

// MM_LOMETRIC under a mapping: 0.1 mm per logical unit at its dpi, y up from its origin.
DevicePoint Device(int lx, int ly, const Mapping& m) {
    const double s = m.dpi / 254.0;
    return {m.originX + lx * s, m.originY - ly * s};
}

// The same point in the SVG: strokes run through the centre of the device pixel, and SVG's
// pixel (x, y) spans x to x + 1.
DevicePoint InSvg(DevicePoint device) {
    return {device.x + 0.5, device.y + 0.5};
}

struct Pivot {
    const char* name;
    int x;
    int y;
};

// The largest difference of one colour channel between the rendered SVG and the PNG.
constexpr int kSvgRenderingSlack = 8;

const Pivot kPivots[] = {{"O", 375, 375}, {"Q", 825, 750}, {"T", 1275, 225}};

TEST(VeltoPosePicture, PngNeedsNoDisplayAndShowsThePivotDots) {
    const struct {
        const char* name;
        std::vector<std::string> size;
        int width;
        int height;
        Mapping mapping;
    } cases[] = {{"DefaultSize", {}, 680, 420, kDefaultMapping},
                 {"GivenSize", {"--size", "720x500"}, 720, 500, k720x500},
                 {"NarrowerThanTheDefault", {"--size", "520x410"}, 520, 410, k520x410}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        std::vector<std::string> args{"--png", dir.file("pose.png"), "--trace", "0", "10", "20"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        const ProcessResult r = runProcessWithout(kPose, args, kDisplayVariables);
        ASSERT_TRUE(r.exited) << "signal " << r.signal;
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"pose.png"});
        const QImage png = ReadPng(Contents(dir.file("pose.png")));
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(png.width(), c.width);
        EXPECT_EQ(png.height(), c.height);
        for (const Pivot& pivot : kPivots) {
            SCOPED_TRACE(pivot.name);
            const DevicePoint centre = Device(pivot.x, pivot.y, c.mapping);
            const int x = static_cast<int>(std::lround(centre.x));
            const int y = static_cast<int>(std::lround(centre.y));
            EXPECT_EQ(png.pixel(x, y), qRgb(0, 0, 0));
            // The 3 mm dot scales with the picture: black within 0.8 of its radius, white
            // just past it (clear of every stroke), in whole pixels.
            const double radius = 15 * c.mapping.dpi / 254.0;
            EXPECT_EQ(png.pixel(x - static_cast<int>(0.8 * radius), y), qRgb(0, 0, 0));
            EXPECT_EQ(png.pixel(x - static_cast<int>(std::ceil(radius + 3)), y),
                      qRgb(255, 255, 255));
        }
    }
}

TEST(VeltoPosePicture, SvgTracePassesThroughEverySolvedCouplerPoint) {
    const TempDir dir;
    const ProcessResult r = runProcessWithout(
        kPose, {"--svg", dir.file("curve.svg"), "--trace", "--size", "700x450", "90", "7", "23"},
        kDisplayVariables);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::string svg = Contents(dir.file("curve.svg"));
    ASSERT_TRUE(svg.ends_with("</svg>\n"));
    // The curve's lines, each from where the one before ended, with round ends and joins.
    std::vector<DevicePoint> curve;
    for (const SvgShape& line : Shapes(svg)) {
        if (line.text("stroke") != "#0066cc") {
            continue;
        }
        ASSERT_EQ(line.tag, "polyline");
        EXPECT_EQ(line.text("stroke-linecap"), "round");
        EXPECT_EQ(line.text("stroke-linejoin"), "round");
        ASSERT_EQ(line.points.size(), 2u);
        if (curve.empty()) {
            curve.push_back({line.points[0].x, line.points[0].y});
        }
        EXPECT_EQ(line.points[0].x, curve.back().x);
        EXPECT_EQ(line.points[0].y, curve.back().y);
        curve.push_back({line.points[1].x, line.points[1].y});
    }
    ASSERT_EQ(curve.size(), 361u);
    // Coordinates are written to six significant digits: 0.001 px below 1000 px.
    constexpr double kPrinted = 0.0005 + 1e-9;
    for (int angle = 0; angle <= 359; ++angle) {
        LinkageState s;
        SolveLinkage(angle, 7, 23, s);
        const DevicePoint expected =
            InSvg(Device(ToLogical(s.couplerPoint.x), ToLogical(s.couplerPoint.y), k700x450));
        const DevicePoint& vertex = curve[static_cast<std::size_t>(angle)];
        EXPECT_NEAR(vertex.x, expected.x, kPrinted) << angle;
        EXPECT_NEAR(vertex.y, expected.y, kPrinted) << angle;
    }
    EXPECT_NEAR(curve.back().x, curve.front().x, 1e-9);
    EXPECT_NEAR(curve.back().y, curve.front().y, 1e-9);
}

// The SVG and the PNG are drawn from the same strokes: the dots sit on the same centres.
TEST(VeltoPosePicture, PngAndSvgTogetherHoldTheSameDots) {
    const TempDir dir;
    const ProcessResult r = runProcess(
        kPose, {"--png", dir.file("a.png"), "--svg", dir.file("a.svg"), "0", "10", "20"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.png", "a.svg"}));
    const std::vector<SvgShape> shapes = Shapes(Contents(dir.file("a.svg")));
    for (const Pivot& pivot : kPivots) {
        SCOPED_TRACE(pivot.name);
        const DevicePoint centre = InSvg(Device(pivot.x, pivot.y, kDefaultMapping));
        const bool found = std::any_of(shapes.begin(), shapes.end(), [&](const SvgShape& c) {
            return c.tag == "circle" && c.text("fill") == "#000000" &&
                   std::abs(c.number("cx") - centre.x) < 0.001 &&
                   std::abs(c.number("cy") - centre.y) < 0.001 &&
                   std::abs(c.number("r") - 5.669) < 0.0005;
        });
        EXPECT_TRUE(found);
    }
}

// One mapping and one stroker for both: the SVG, rendered, is the PNG to within the last
// antialiasing step of coordinates written to six digits.
TEST(VeltoPosePicture, SvgRenderedIsThePng) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        int width;
        int height;
    } cases[] = {{"Default", {"0", "10", "20"}, 680, 420},
                 {"TracedAndSized", {"--trace", "--size", "720x500", "207", "3", "24"}, 720, 500},
                 {"LabelledAndSized",
                  {"--labels", "--trace", "--size", "1000x620", "57", "10", "25"},
                  1000,
                  620}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        std::vector<std::string> args{"--png", dir.file("a.png"), "--svg", dir.file("a.svg")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = runProcessWithout(kPose, args, kDisplayVariables);
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        const QImage png = ReadPng(Contents(dir.file("a.png")));
        const std::string svg = Contents(dir.file("a.svg"));
        EXPECT_EQ(svgViewBox(svg),
                  "0 0 " + std::to_string(c.width) + " " + std::to_string(c.height));
        QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
        ASSERT_TRUE(renderer.isValid());
        QImage rendered(c.width, c.height, QImage::Format_RGB32);
        rendered.fill(Qt::red);
        {
            QPainter painter(&rendered);
            renderer.render(&painter, QRectF(0, 0, c.width, c.height));
        }
        ASSERT_EQ(png.size(), rendered.size());
        int worst = 0;
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width(); ++x) {
                const QRgb a = png.pixel(x, y);
                const QRgb b = rendered.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        }
        EXPECT_LE(worst, kSvgRenderingSlack);
    }
}

TEST(VeltoPosePicture, AnExistingFileIsReplacedWhole) {
    const TempDir dir;
    for (const std::string name : {"old.png", "old.svg"}) {
        SCOPED_TRACE(name);
        std::ofstream(dir.file(name)) << "old contents";
        const ProcessResult r = runProcess(
            kPose, {name.ends_with("png") ? "--png" : "--svg", dir.file(name), "90", "5", "20"});
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        const std::string contents = Contents(dir.file(name));
        EXPECT_TRUE(contents.starts_with(name.ends_with("png") ? "\x89PNG" : "<?xml"));
    }
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"old.png", "old.svg"}));
}

}  // namespace
