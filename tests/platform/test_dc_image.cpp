// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Strokes on an offscreen image: the 0.1 mm mapping, pen widths, dots, crisp edges at a
// device pixel ratio of 2, and encoding.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <string>

#include "platform/image_dc.h"
#include "platform/pen.h"
#include "platform/qt/gdi/device_context.h"
#include "platform/qt/paint/display_list.h"
#include "platform/qt/paint/display_list_device.h"
#include "tests/support/probes.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kDpi = 96;
constexpr double kPixelsPerUnit = kDpi / 254.0;  // MM_LOMETRIC: 0.1 mm per unit

// Antialiased edges are grey; a pixel counts as ink or as background only well clear of it.
bool IsInk(COLORREF c) {
    return GetRValue(c) <= 40 && GetGValue(c) <= 40 && GetBValue(c) <= 40;
}
bool IsBackground(COLORREF c) {
    return GetRValue(c) >= 215 && GetGValue(c) >= 215 && GetBValue(c) >= 215;
}

std::string At(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

void ExpectInk(const CImageDC& dc, int x, int y) {
    EXPECT_TRUE(IsInk(PixelAt(dc, x, y)))
        << "want ink at " << At(x, y) << ", got 0x" << std::hex << PixelAt(dc, x, y);
}
void ExpectBackground(const CImageDC& dc, int x, int y) {
    EXPECT_TRUE(IsBackground(PixelAt(dc, x, y)))
        << "want background at " << At(x, y) << ", got 0x" << std::hex << PixelAt(dc, x, y);
}

void Dot(CDC& dc, int x, int y) {
    dc.MoveTo(x, y);
    dc.LineTo(x, y);
}

// The viewport origin of the mapping tests, in device pixels.
constexpr int kOriginX = 100;
constexpr int kOriginY = 250;

// MM_LOMETRIC with the origin at (kOriginX, kOriginY), drawing with pen.
void UseLometric(CDC& dc, CPen& pen) {
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(kOriginX, kOriginY);
    dc.SelectObject(&pen);
}

// A 50-unit dot at logical (254, 254) is 96 px right of and 96 px above the origin.
constexpr int kDotX = kOriginX + 96;
constexpr int kDotY = kOriginY - 96;
const double kDotRadius = 50 * kPixelsPerUnit / 2;  // 9.45 px

TEST(ImageDC, LometricDotIsAsWideAsItsPenAndCentredOnTheMappedPoint) {
    CImageDC dc(400, 300);
    CPen pen(PS_SOLID, 50, kBlack);
    UseLometric(dc, pen);
    Dot(dc, 254, 254);

    // Pixel (i, j) is the square from (i, j) to (i + 1, j + 1); the dot is centred on the
    // middle of pixel (kDotX, kDotY). Just inside: one pixel short of the radius; just
    // outside: one pixel past it.
    const int inside = static_cast<int>(std::floor(kDotRadius)) - 1;  // 8
    const int outside = static_cast<int>(std::ceil(kDotRadius)) + 1;  // 11
    ExpectInk(dc, kDotX, kDotY);
    struct Direction {
        const char* name;
        int dx, dy;
    };
    static const Direction kDirections[] = {
        {"right", 1, 0}, {"left", -1, 0}, {"down", 0, 1}, {"up", 0, -1}};
    for (const auto& d : kDirections) {
        SCOPED_TRACE(d.name);
        ExpectInk(dc, kDotX + d.dx * inside, kDotY + d.dy * inside);
        ExpectBackground(dc, kDotX + d.dx * outside, kDotY + d.dy * outside);
    }
}

TEST(ImageDC, LometricYGrowsUpwardFromTheViewportOrigin) {
    struct Case {
        const char* name;
        int x, y;        // logical
        int devX, devY;  // the pixel the dot's centre falls in
    };
    // 1 unit = 96 / 254 px: 254 units = 96 px, 127 units = 48 px.
    static const Case kCases[] = {
        {"origin", 0, 0, kOriginX, kOriginY},
        {"up", 0, 254, kOriginX, kOriginY - 96},
        {"down", 0, -127, kOriginX, kOriginY + 48},
        {"right", 254, 0, kOriginX + 96, kOriginY},
        {"left and up", -127, 127, kOriginX - 48, kOriginY - 48},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CImageDC dc(400, 400);
        CPen pen(PS_SOLID, 30, kBlack);  // 11.3 px
        UseLometric(dc, pen);
        Dot(dc, c.x, c.y);
        ExpectInk(dc, c.devX, c.devY);
        ExpectInk(dc, c.devX, c.devY - 4);
        ExpectInk(dc, c.devX, c.devY + 4);
        ExpectBackground(dc, c.devX, c.devY - 8);
        ExpectBackground(dc, c.devX, c.devY + 8);
    }
}

TEST(ImageDC, SevenUnitLineIsAboutTwoAndAHalfPixelsWide) {
    // 7 units = 2.65 px, centred on the middle of row kOriginY: rows kOriginY ± 1 are
    // mostly covered, rows ± 2 hardly at all.
    CImageDC dc(400, 300);
    CPen pen(PS_SOLID, 7, kBlack);
    UseLometric(dc, pen);
    dc.MoveTo(0, 0);
    dc.LineTo(254, 0);

    const int mid = kOriginX + 48;
    ExpectInk(dc, mid, kOriginY);
    EXPECT_LT(GetRValue(PixelAt(dc, mid, kOriginY - 1)), 128);
    EXPECT_LT(GetRValue(PixelAt(dc, mid, kOriginY + 1)), 128);
    ExpectBackground(dc, mid, kOriginY - 2);
    ExpectBackground(dc, mid, kOriginY + 2);
    // Round ends reach half the width past each end point, no further.
    ExpectInk(dc, kOriginX + 96, kOriginY);
    ExpectBackground(dc, kOriginX + 96 + 3, kOriginY);
    ExpectBackground(dc, kOriginX - 3, kOriginY);
}

TEST(ImageDC, CosmeticAndHairlinePensDrawOnePixelRows) {
    struct Case {
        const char* name;
        int mapMode;
        int width;
    };
    static const Case kCases[] = {
        {"width 0, MM_TEXT", MM_TEXT, 0},
        {"width 1, MM_TEXT", MM_TEXT, 1},
        {"width 0, MM_LOMETRIC", MM_LOMETRIC, 0},
        {"width 1, MM_LOMETRIC (0.38 px, shown as 1)", MM_LOMETRIC, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CImageDC dc(200, 100);
        CPen pen(PS_SOLID, c.width, kBlack);
        dc.SetMapMode(c.mapMode);
        dc.SetViewportOrg(0, 40);
        dc.SelectObject(&pen);
        dc.MoveTo(0, 0);
        dc.LineTo(c.mapMode == MM_TEXT ? 150 : 400, 0);
        for (int x : {10, 60, 120}) {
            ExpectInk(dc, x, 40);
            ExpectBackground(dc, x, 39);
            ExpectBackground(dc, x, 41);
        }
    }
}

TEST(ImageDC, ZeroLengthLineWithAOnePixelPenDrawsNothing) {
    CImageDC dc(50, 50);
    Dot(dc, 20, 20);
    ExpectBackground(dc, 20, 20);
}

TEST(ImageDC, SkippedSelectionKeepsDrawingWithThePenHeldBefore) {
    CImageDC dc(400, 300);
    CPen held(PS_SOLID, 50, kBlack);
    CPen failed;
    UseLometric(dc, held);
    EXPECT_EQ(dc.SelectObject(&failed), nullptr);
    Dot(dc, 254, 254);
    ExpectInk(dc, kDotX + 8, kDotY);
    ExpectBackground(dc, kDotX + 11, kDotY);
}

TEST(ImageDC, DevicePixelRatioTwoDoublesTheDotAndKeepsItsEdgeSharp) {
    constexpr double kRatio = 2.0;
    CImageDC dc(400, 300, kWhite, kRatio, kDpi);
    EXPECT_EQ(dc.PixelWidth(), 800);
    EXPECT_EQ(dc.PixelHeight(), 600);
    CPen pen(PS_SOLID, 50, kBlack);
    UseLometric(dc, pen);
    Dot(dc, 254, 254);

    // The centre of device pixel (kDotX, kDotY) is physical (2 kDotX + 1, 2 kDotY + 1), the
    // corner shared by four physical pixels; the physical radius is 18.9.
    const double centre = kRatio * (kDotX + 0.5);
    const double edge = centre + kRatio * kDotRadius;  // 411.9
    const int y = static_cast<int>(kRatio * kDotY);
    ExpectInk(dc, static_cast<int>(centre), y);
    ExpectInk(dc, static_cast<int>(centre) + 16, y);  // past the radius of ratio 1
    // Sharp: ink and background one device pixel (two physical ones) apart across the edge,
    // with the edge pixel itself between.
    const int lastInside = static_cast<int>(std::floor(edge)) - 1;  // 410
    ExpectInk(dc, lastInside, y);
    ExpectBackground(dc, lastInside + 2, y);
}

TEST(ImageDC, DeviceFillCoversDevicePixelsWhateverTheMapping) {
    // The fill a paint context makes of a minimized window's background.
    velto::qt::DisplayList list;
    velto::qt::DisplayListDevice device(&list);
    velto::qt::DeviceContext dc(device, kDpi);
    dc.setMapMode(MM_LOMETRIC);
    dc.setViewportOrigin({50, 50});
    dc.fill(QRect(QPoint(10, 20), QPoint(29, 39)), QColor(255, 0, 0));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        list.replay(painter, QRegion(image.rect()));
    }
    const auto pixel = [&image](int x, int y) {
        const QRgb rgb = image.pixel(x, y);
        return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
    };
    EXPECT_EQ(pixel(10, 20), RGB(255, 0, 0));
    EXPECT_EQ(pixel(29, 39), RGB(255, 0, 0));
    EXPECT_EQ(pixel(30, 39), kWhite) << "right is exclusive";
    EXPECT_EQ(pixel(29, 40), kWhite) << "bottom is exclusive";
    EXPECT_EQ(pixel(9, 20), kWhite);
}

TEST(ImageDC, StartsFilledWithItsBackgroundAndReadsBlackOutside) {
    CImageDC dc(10, 10, RGB(1, 2, 3));
    EXPECT_EQ(PixelAt(dc, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(PixelAt(dc, 9, 9), RGB(1, 2, 3));
    EXPECT_EQ(PixelAt(dc, 10, 0), kBlack);
    EXPECT_EQ(PixelAt(dc, -1, 0), kBlack);
}

TEST(ImageDC, EncodesOnePngOfThePhysicalSize) {
    CImageDC dc(20, 10, RGB(0, 128, 255), 2.0);
    std::string png;
    ASSERT_TRUE(dc.EncodePng(png));
    ASSERT_GE(png.size(), 24u);
    // A PNG signature, and the physical width (40) in the header's IHDR.
    const auto* head = reinterpret_cast<const unsigned char*>(png.data());
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    EXPECT_EQ(head[19], 40);
}

}  // namespace
