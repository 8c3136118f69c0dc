// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Icons from resource images: palette colours, transparency, both sizes, handles, drawing.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <array>
#include <string>

#include "platform/image_dc.h"
#include "platform/qt/gdi/icon_object.h"
#include "platform/resources.h"
#include "tests/support/probes.h"
#include "toolkit.h"

namespace {

// The icon of group id from the registered resources, as the framework loads it.
HICON LoadIcon(UINT id) {
    // The result of the lookup is passed on unchecked, so an id that no registered module holds
    // goes down the same path and must come out as a null handle.
    return velto::toolkit::LoadIcon(id, AfxFindIcon(id));
}

using velto::qt::IconObject;

// The first two ids have entries in kIcons below; kMissingIconId must stay out of that table,
// since a test relies on it finding nothing.
constexpr UINT kTestIconId = 9301;
constexpr UINT kSmallOnlyIconId = 9302;
constexpr UINT kMissingIconId = 9399;

// Written 0xRRGGBB with no alpha. A row's character is the hex digit of its entry, so 'a' picks
// the eleventh, 0xABCDEF. The sixteen colours all differ, so a wrong index shows up as a wrong
// colour.
constexpr std::uint32_t kPalette[16] = {
    0x000000, 0xFF0000, 0x0000FF, 0x00FF00, 0x123456, 0x808080, 0x008080, 0xC0C0C0,
    0x808000, 0x800080, 0xABCDEF, 0xFFFF00, 0x000080, 0xFF00FF, 0x00FFFF, 0xFEDCBA,
};

// 32 × 32: the top half red on the left and transparent on the right, the bottom half blue.
std::array<std::string, 32> MakeRows32() {
    std::array<std::string, 32> rows;
    for (int y = 0; y < 32; ++y) {
        rows[static_cast<size_t>(y)] =
            y < 16 ? std::string(16, '1') + std::string(16, '.') : std::string(32, '2');
    }
    return rows;
}
// Owns the characters that kRows32 points into, so it must be defined before it and never change:
// within one source file these objects are initialised in the order they are written. The 16 × 16
// pair follows the same rule.
const std::array<std::string, 32> kRowStrings32 = MakeRows32();
const std::array<const char*, 32> kRows32 = [] {
    std::array<const char*, 32> rows{};
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = kRowStrings32[i].c_str();
    return rows;
}();

// 16 × 16: green, with a transparent top-left corner.
const std::array<std::string, 16> kRowStrings16 = [] {
    std::array<std::string, 16> rows;
    rows.fill(std::string(16, '3'));
    rows[0][0] = '.';
    return rows;
}();
const std::array<const char*, 16> kRows16 = [] {
    std::array<const char*, 16> rows{};
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = kRowStrings16[i].c_str();
    return rows;
}();

// The spans view kPalette without copying it, so the palette must live as long as the registered
// module does.
const IconImage kImages[] = {
    {32, 32, std::span<const std::uint32_t, 16>(kPalette), kRows32},
    {16, 16, std::span<const std::uint32_t, 16>(kPalette), kRows16},
};
// Leaves out the 32 × 32 image on purpose, so that asking for that size has to scale this one.
const IconImage kSmallOnly[] = {{16, 16, std::span<const std::uint32_t, 16>(kPalette), kRows16}};
const IconResource kIcons[] = {{kTestIconId, kImages}, {kSmallOnlyIconId, kSmallOnly}};
const ResourceModule kModule{{}, {}, kIcons};
// Registered once, as a program's resources are; its identifiers are this file's own.
const bool kRegistered = (AfxRegisterResourceModule(kModule), true);

// QIcon and QPixmap need the application that the test program's main makes.
class IconTest : public ::testing::Test {};

QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y);
}

TEST_F(IconTest, ImageRowsMapToPaletteColoursAndTransparency) {
    // The image below is declared 4 wide, so pixel (3, 1) lies beyond the three characters of the
    // second row.
    static const char* const kRows[] = {"0a.f", "9Z1"};  // 'Z' is no index; row 2 is short
    const IconImage image{4, 2, std::span<const std::uint32_t, 16>(kPalette), kRows};
    const QImage out = IconObject::imageFrom(image);
    ASSERT_EQ(out.format(), QImage::Format_ARGB32);
    struct Case {
        const char* name;
        int x, y;
        QRgb expected;
    };
    // Opaque pixels are the palette entry with 0xFF put in front as alpha. Index 0 therefore gives
    // 0xFF000000, which tells black apart from a transparent pixel's 0x00000000.
    static const Case kCases[] = {
        {"index 0, black", 0, 0, 0xFF000000},
        {"index a", 1, 0, 0xFFABCDEF},
        {"dot is transparent", 2, 0, 0x00000000},
        {"index f", 3, 0, 0xFFFEDCBA},
        {"index 9", 0, 1, 0xFF800080},
        {"not an index", 1, 1, 0x00000000},
        {"index 1", 2, 1, 0xFFFF0000},
        {"past a short row", 3, 1, 0x00000000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(At(out, c.x, c.y), c.expected);
    }
}

TEST_F(IconTest, LoadedIconHoldsBothSizes) {
    IconObject* icon = IconObject::fromHandle(LoadIcon(kTestIconId));
    ASSERT_NE(icon, nullptr);
    const QImage& big = icon->image(32);
    const QImage& small = icon->image(16);
    ASSERT_EQ(big.size(), QSize(32, 32));
    ASSERT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(At(big, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(At(big, 31, 0)), 0);
    EXPECT_EQ(At(big, 31, 31), 0xFF0000FFu);
    EXPECT_EQ(qAlpha(At(small, 0, 0)), 0);
    EXPECT_EQ(At(small, 5, 5), 0xFF00FF00u);
}

TEST_F(IconTest, MissingSizeIsScaledFromTheImageThereIs) {
    IconObject* icon = IconObject::fromHandle(LoadIcon(kSmallOnlyIconId));
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->image(32).size(), QSize(32, 32));
    // Doubling the size maps (16, 16) back to about (8, 8), well inside the green and far from the
    // transparent corner, so smoothing at that corner cannot affect the result.
    EXPECT_EQ(At(icon->image(32), 16, 16), 0xFF00FF00u);
}

TEST_F(IconTest, HandlesAreSharedPerIdAndNullForMissingIcons) {
    HICON first = LoadIcon(kTestIconId);
    // Checked first, because two null handles would also pass the equality that follows.
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(LoadIcon(kTestIconId), first);
    EXPECT_NE(LoadIcon(kSmallOnlyIconId), first);
    EXPECT_EQ(LoadIcon(kMissingIconId), nullptr);
}

TEST_F(IconTest, IconOfGivesAQIconWithBothSizes) {
    const QIcon icon = velto::qt::IconOf(LoadIcon(kTestIconId));
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    const QImage small = icon.pixmap(QSize(16, 16)).toImage();
    // Green shows that the 16 × 16 image was used: the large one scaled down would be red here.
    EXPECT_EQ(small.pixel(5, 5), 0xFF00FF00u);

    EXPECT_TRUE(velto::qt::IconOf(nullptr).isNull());
    // Its address is a non-null value that no load returned, and it must give a null icon just as
    // nullptr does.
    int notAnIcon = 0;
    EXPECT_TRUE(velto::qt::IconOf(reinterpret_cast<HICON>(&notAnIcon)).isNull());
}

TEST_F(IconTest, DrawIconPutsTheStandardSizeAtTheDevicePoint) {
    // A grey that is not in the palette, so background showing through cannot be mistaken for an
    // icon pixel.
    constexpr COLORREF kBackground = RGB(200, 200, 200);
    CImageDC dc(80, 80, kBackground);
    EXPECT_TRUE(dc.DrawIcon(10, 20, LoadIcon(kTestIconId)));
    struct Case {
        const char* name;
        int x, y;
        COLORREF expected;
    };
    // Drawn at (10, 20), the 32 × 32 image covers x 10 to 41 and y 20 to 51. Device pixel (41, 20)
    // is thus image pixel (31, 0), in the transparent quarter, and x 9, x 42 and y 52 are the
    // first pixels outside.
    static const Case kCases[] = {
        {"top-left, red", 10, 20, RGB(255, 0, 0)},
        {"transparent part shows the background", 41, 20, kBackground},
        {"bottom-left, blue", 10, 51, RGB(0, 0, 255)},
        {"bottom-right, blue", 41, 51, RGB(0, 0, 255)},
        {"left of the icon", 9, 20, kBackground},
        {"right of the icon", 42, 51, kBackground},
        {"below the icon", 10, 52, kBackground},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PixelAt(dc, c.x, c.y), c.expected);
    }
    EXPECT_FALSE(dc.DrawIcon(0, 0, nullptr));
}

}  // namespace
