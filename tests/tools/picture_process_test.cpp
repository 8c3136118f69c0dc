// velto-pose --png and --svg run as a process: with no display, into files that are replaced
// whole, with the pivots' dots and the traced curve where the page mapping puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/linkage.h"
#include "render/scene.h"
#include "tests/tools/png_reader.h"
#include "tests/tools/process_runner.h"
#include "tests/tools/temp_dir.h"

namespace {

const std::string kPose = VELTO_POSE_PATH;
const std::vector<std::string> kDisplayVariables = {"DISPLAY", "WAYLAND_DISPLAY",
                                                    "QT_QPA_PLATFORM"};

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DevicePoint {
    double x;
    double y;
};

// MM_LOMETRIC at 96 dpi with the base line 5 px above the picture's bottom edge.
DevicePoint Device(int lx, int ly, int height) {
    const double s = 96.0 / 254.0;
    return {lx * s, height - 5 - ly * s};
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

const Pivot kPivots[] = {{"O", 375, 375}, {"Q", 825, 750}, {"T", 1275, 225}};

TEST(VeltoPosePicture, PngNeedsNoDisplayAndShowsThePivotDots) {
    const struct {
        const char* name;
        std::vector<std::string> size;
        int width;
        int height;
    } cases[] = {{"DefaultSize", {}, 680, 420},
                 {"GivenSize", {"--size", "720x500"}, 720, 500},
                 {"NarrowerThanTheMechanism", {"--size", "520x410"}, 520, 410}};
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
        std::string why;
        const std::optional<PngImage> png = readPng(Contents(dir.file("pose.png")), why);
        ASSERT_TRUE(png) << why;
        EXPECT_EQ(png->width, c.width);
        EXPECT_EQ(png->height, c.height);
        using Rgb = std::array<std::uint8_t, 3>;
        for (const Pivot& pivot : kPivots) {
            SCOPED_TRACE(pivot.name);
            const DevicePoint centre = Device(pivot.x, pivot.y, c.height);
            const int x = static_cast<int>(std::lround(centre.x));
            const int y = static_cast<int>(std::lround(centre.y));
            EXPECT_EQ(png->at(x, y), (Rgb{0, 0, 0}));
            // Past the 5.7 px radius of the dot, clear of every stroke.
            EXPECT_EQ(png->at(x - 9, y), (Rgb{255, 255, 255}));
        }
    }
}

// The numbers of an SVG attribute list such as d="M1 2 L3 4".
std::vector<DevicePoint> PathVertices(std::string_view d) {
    std::vector<DevicePoint> vertices;
    std::string text(d);
    for (char& c : text) {
        if (c == 'M' || c == 'L') {
            c = ' ';
        }
    }
    std::istringstream in(text);
    DevicePoint p{};
    while (in >> p.x >> p.y) {
        vertices.push_back(p);
    }
    return vertices;
}

std::string Attribute(std::string_view element, std::string_view name) {
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = element.find(key);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t start = at + key.size();
    return std::string(element.substr(start, element.find('"', start) - start));
}

std::vector<std::string> Elements(const std::string& svg, std::string_view tag) {
    std::vector<std::string> elements;
    const std::string open = "<" + std::string(tag) + " ";
    for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
        elements.push_back(svg.substr(at, svg.find("/>", at) - at));
    }
    return elements;
}

TEST(VeltoPosePicture, SvgTracePassesThroughEverySolvedCouplerPoint) {
    const TempDir dir;
    const int height = 450;
    const ProcessResult r = runProcessWithout(
        kPose, {"--svg", dir.file("curve.svg"), "--trace", "--size", "700x450", "90", "7", "23"},
        kDisplayVariables);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::string svg = Contents(dir.file("curve.svg"));
    ASSERT_TRUE(svg.ends_with("</svg>\n"));
    std::vector<DevicePoint> curve;
    for (const std::string& path : Elements(svg, "path")) {
        if (Attribute(path, "stroke") == "#0066cc") {
            const auto vertices = PathVertices(Attribute(path, "d"));
            curve.insert(curve.end(), vertices.begin(), vertices.end());
        }
    }
    ASSERT_EQ(curve.size(), 361u);
    // Coordinates are written to 0.001 px.
    constexpr double kPrinted = 0.0005 + 1e-9;
    for (int angle = 0; angle <= 359; ++angle) {
        LinkageState s;
        SolveLinkage(angle, 7, 23, s);
        const DevicePoint expected =
            InSvg(Device(ToLogical(s.couplerPoint.x), ToLogical(s.couplerPoint.y), height));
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
    const std::vector<std::string> circles = Elements(Contents(dir.file("a.svg")), "circle");
    for (const Pivot& pivot : kPivots) {
        SCOPED_TRACE(pivot.name);
        const DevicePoint centre = InSvg(Device(pivot.x, pivot.y, 420));
        const bool found = std::any_of(circles.begin(), circles.end(), [&](const std::string& c) {
            return std::abs(std::stod(Attribute(c, "cx")) - centre.x) < 0.001 &&
                   std::abs(std::stod(Attribute(c, "cy")) - centre.y) < 0.001 &&
                   Attribute(c, "r") == "5.669";
        });
        EXPECT_TRUE(found);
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
