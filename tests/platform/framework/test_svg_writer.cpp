// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The SVG writer below the boundary (platform/boundary/svg_writer.h): the bytes Qt SVG's
// generator wrote for the same drawing with the page's size in pixels and no font named, its
// numbers, its title, what it leaves out. Plain C++,
// so it runs on the test port, in the Linux build and in the Windows build alike.
#include <gtest/gtest.h>

#include <string>

#include "svg_writer.h"

namespace {

using velto::SvgPoint;
using velto::SvgWriter;

constexpr double kLinkPen = 3.7795275590551185;   // 1 mm at 96 dpi
constexpr double kJointPen = 11.338582677165354;  // 3 mm

// What Qt 6's QSvgGenerator wrote for the drawing of ADocumentIsQtSvgsWithItsSizeInPixels (the
// bytes of a QPainter replaying the same display list, page and title), with the width and
// height in pixels where Qt wrote "5.29167mm" and "2.64583mm", and each group's
// font-family="" font-size="-1.33333" font-weight="400" font-style="normal" left out.
const char* const kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<svg width=\"20\" height=\"10\"\n"
    " viewBox=\"0 0 20 10\"\n"
    " xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"  "
    "version=\"1.2\" baseProfile=\"tiny\">\n"
    "<title>Velto pose: a test</title>\n"
    "<defs>\n"
    "</defs>\n"
    "<g fill=\"none\" stroke=\"black\" stroke-width=\"1\" fill-rule=\"evenodd\" "
    "stroke-linecap=\"square\" stroke-linejoin=\"bevel\" >\n"
    "\n"
    "<g fill=\"#fffff0\" fill-opacity=\"1\" stroke=\"none\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "<rect x=\"0\" y=\"0\" width=\"20\" height=\"10\"/>\n"
    "</g>\n"
    "\n"
    "<g fill=\"none\" stroke=\"#000000\" stroke-opacity=\"1\" stroke-width=\"1\" "
    "stroke-linecap=\"round\" stroke-linejoin=\"round\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "<polyline fill=\"none\" vector-effect=\"none\" points=\"2.5,3.5 17.5,3.5 \" />\n"
    "<polyline fill=\"none\" vector-effect=\"none\" points=\"17.5,3.5 9.25,8.125 \" />\n"
    "</g>\n"
    "\n"
    "<g fill=\"none\" stroke=\"#e67800\" stroke-opacity=\"1\" stroke-width=\"3.77953\" "
    "stroke-linecap=\"round\" stroke-linejoin=\"round\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "</g>\n"
    "\n"
    "<g fill=\"#e67800\" fill-opacity=\"1\" stroke=\"none\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "<circle cx=\"9.25\" cy=\"8.125\" r=\"1.88976\"/>\n"
    "</g>\n"
    "\n"
    "<g fill=\"none\" stroke=\"#e67800\" stroke-opacity=\"1\" stroke-width=\"3.77953\" "
    "stroke-linecap=\"round\" stroke-linejoin=\"round\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "</g>\n"
    "\n"
    "<g fill=\"#e67800\" fill-opacity=\"1\" stroke=\"none\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "<circle cx=\"4.5\" cy=\"6.5\" r=\"1.88976\"/>\n"
    "</g>\n"
    "\n"
    "<g fill=\"none\" stroke=\"#e67800\" stroke-opacity=\"1\" stroke-width=\"3.77953\" "
    "stroke-linecap=\"round\" stroke-linejoin=\"round\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "<polyline fill=\"none\" vector-effect=\"none\" points=\"4.5,6.5 -30.5,40.5 \" />\n"
    "</g>\n"
    "\n"
    "<g fill=\"none\" stroke=\"#000000\" stroke-opacity=\"1\" stroke-width=\"11.3386\" "
    "stroke-linecap=\"round\" stroke-linejoin=\"round\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "</g>\n"
    "\n"
    "<g fill=\"#000000\" fill-opacity=\"1\" stroke=\"none\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "<circle cx=\"25.5\" cy=\"5.5\" r=\"5.66929\"/>\n"
    "</g>\n"
    "\n"
    "<g fill=\"none\" stroke=\"#000000\" stroke-opacity=\"1\" stroke-width=\"11.3386\" "
    "stroke-linecap=\"round\" stroke-linejoin=\"round\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "</g>\n"
    "\n"
    "<g fill=\"none\" stroke=\"#000000\" stroke-opacity=\"1\" stroke-width=\"1\" "
    "stroke-linecap=\"round\" stroke-linejoin=\"round\" transform=\"matrix(1,0,0,1,0,0)\">\n"
    "<polyline fill=\"none\" vector-effect=\"none\" points=\"1.5,1.5 2.5,1.5 \" />\n"
    "</g>\n"
    "</g>\n"
    "</svg>\n";

TEST(SvgWriter, ADocumentIsQtSvgsWithItsSizeInPixels) {
    SvgWriter writer(20, 10, 96, "Velto pose: a test");
    writer.Background(RGB(255, 255, 240));
    writer.Line({2.5, 3.5}, {17.5, 3.5}, 1.0, RGB(0, 0, 0));
    writer.Line({17.5, 3.5}, {9.25, 8.125}, 1.0, RGB(0, 0, 0));
    writer.Dot({9.25, 8.125}, kLinkPen, RGB(230, 120, 0));
    writer.Dot({4.5, 6.5}, kLinkPen, RGB(230, 120, 0));
    writer.Line({4.5, 6.5}, {-30.5, 40.5}, kLinkPen, RGB(230, 120, 0));
    writer.Line({-30.5, 6.5}, {-10.5, 2.5}, 1.0, RGB(0, 90, 200));  // off the page: left out
    writer.Dot({25.5, 5.5}, kJointPen, RGB(0, 0, 0));               // off it, but reaching in
    writer.Line({1.5, 1.5}, {2.5, 1.5}, 1.0, RGB(0, 0, 0));
    EXPECT_EQ(writer.Finish(), kDocument);
}

TEST(SvgWriter, NumbersAreQtsSixSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {680 * 25.4 / 96, "179.917"},
        {-1.0 * 96 / 72, "-1.33333"},
        {-1.0 * 2 / 72, "-0.0277778"},
        {1.5118110236220472, "1.51181"},
        {100000, "100000"},
        {123456, "123456"},
        {1234567, "1.23457e+06"},
        {1e6, "1e+06"},
        {999999.5, "1e+06"},
        {9999995, "1e+07"},
        {0.0001, "0.0001"},
        {0.000123456789, "0.000123457"},
        {1e-5, "1e-05"},
        {1e21, "1e+21"},
        {1e-300, "1e-300"},
        // Ties, exactly halfway at the seventh digit, go away from zero (the C library's %g
        // would round them to even: 4096.12, 123456).
        {4096.125, "4096.13"},
        {-4096.125, "-4096.13"},
        {123456.5, "123457"},
        {123457.5, "123458"},
        {12345.25, "12345.3"},
        // Near a tie but not on it: the nearer neighbour.
        {4096.1249999999, "4096.12"},
        {99999.95, "99999.9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SvgWriter::Number(c.value), c.text) << c.value;
    }
}

TEST(SvgWriter, TheTitleIsEscapedAndMadeWellFormedUtf8) {
    SvgWriter writer(1, 1, 96, "a <b> & \"c\" \xc3\xa9 \xe2\x82\xac \xe2\x82 \xff");
    const std::string& document = writer.Finish();
    EXPECT_NE(document.find("<title>a &lt;b&gt; &amp; &quot;c&quot; \xc3\xa9 \xe2\x82\xac "
                            "\xef\xbf\xbd\xef\xbf\xbd \xef\xbf\xbd</title>\n"),
              std::string::npos)
        << document;
    SvgWriter untitled(1, 1, 96, "");
    EXPECT_EQ(untitled.Finish().find("<title>"), std::string::npos);
}

// The width and height are the page's pixels at any resolution; no group names a font.
TEST(SvgWriter, TheSizeIsThePagesPixelsAtAnyResolution) {
    const struct {
        int width;
        int height;
        int dpi;
        const char* svg;
    } cases[] = {
        {1600, 1000, 225, "<svg width=\"1600\" height=\"1000\"\n viewBox=\"0 0 1600 1000\"\n"},
        {800, 500, 112, "<svg width=\"800\" height=\"500\"\n viewBox=\"0 0 800 500\"\n"},
        {16, 16, 2, "<svg width=\"16\" height=\"16\"\n viewBox=\"0 0 16 16\"\n"},
        {8192, 8192, 1152, "<svg width=\"8192\" height=\"8192\"\n viewBox=\"0 0 8192 8192\"\n"},
    };
    for (const auto& c : cases) {
        SvgWriter writer(c.width, c.height, c.dpi, "");
        writer.Background(RGB(255, 255, 255));
        writer.Line({1.5, 1.5}, {5.5, 5.5}, kLinkPen, RGB(0, 0, 0));
        const std::string& document = writer.Finish();
        EXPECT_NE(document.find(c.svg), std::string::npos) << document;
        EXPECT_EQ(document.find("font"), std::string::npos) << document;
        EXPECT_EQ(document.find("mm\""), std::string::npos) << document;
        EXPECT_NE(document.find("<rect x=\"0\" y=\"0\" width=\"" + std::to_string(c.width) +
                                "\" height=\"" + std::to_string(c.height) + "\"/>\n"),
                  std::string::npos);
    }
}

TEST(SvgWriter, ALineToItsOwnStartIsADot) {
    SvgWriter line(10, 10, 96, "");
    line.Line({5.5, 5.5}, {5.5, 5.5}, kLinkPen, RGB(0, 0, 0));
    SvgWriter dot(10, 10, 96, "");
    dot.Dot({5.5, 5.5}, kLinkPen, RGB(0, 0, 0));
    EXPECT_EQ(line.Finish(), dot.Finish());
    EXPECT_NE(dot.Finish().find("<circle cx=\"5.5\" cy=\"5.5\" r=\"1.88976\"/>"),
              std::string::npos);
}

TEST(SvgWriter, StrokesThatCannotTouchThePageAreLeftOut) {
    // Half the pen and 2 pixels past each end, in whole pixels: a 1-pixel line reaches 2.5.
    const struct {
        SvgPoint from;
        SvgPoint to;
        bool kept;
    } cases[] = {
        {{-3.5, 5}, {-2.6, 5}, false}, {{-3.5, 5}, {-2.4, 5}, true}, {{12.6, 5}, {14, 5}, false},
        {{12.4, 5}, {14, 5}, true},    {{5, -20}, {5, -2.6}, false}, {{5, 12.6}, {5, 30}, false},
        {{-20, -20}, {30, 30}, true},
    };
    for (const auto& c : cases) {
        SvgWriter writer(10, 10, 96, "");
        writer.Line(c.from, c.to, 1.0, RGB(0, 0, 0));
        EXPECT_EQ(writer.Finish().find("<polyline") != std::string::npos, c.kept)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(SvgWriter, FinishingEndsTheDocumentOnce) {
    SvgWriter writer(10, 10, 96, "");
    writer.Background(RGB(255, 255, 255));
    writer.Line({1, 1}, {5, 5}, 1.0, RGB(0, 0, 0));
    const std::string first = writer.Finish();
    writer.Line({2, 2}, {6, 6}, 1.0, RGB(0, 0, 0));
    writer.Dot({3, 3}, kLinkPen, RGB(0, 0, 0));
    EXPECT_EQ(writer.Finish(), first);
    EXPECT_TRUE(first.ends_with("</g>\n</g>\n</svg>\n")) << first;
}

}  // namespace
