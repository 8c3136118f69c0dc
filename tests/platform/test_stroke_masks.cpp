// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Stroke masks: a stroke drawn from its mask gives the pixels stroking it gives.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "platform/qt/paint/display_list.h"
#include "platform/qt/paint/line_rasterizer.h"
#include "platform/qt/paint/stroke_masks.h"
#include "platform/qt/paint/text_cells.h"
#include "tests/platform/drawing_fixtures.h"

namespace {

using velto::qt::DisplayList;
using velto::qt::LineRasterizer;
using velto::qt::MaskTarget;
using velto::qt::StrokeMasks;
using velto::qt::TextCells;

constexpr QSize kImage(160, 120);

// Strokes of the widths and slants the picture has, off the pixel grid, some over others,
// in three colours; one reaches past the image's edge and one is too large for a mask.
DisplayList Strokes() {
    DisplayList list;
    const COLORREF black = RGB(0, 0, 0);
    list.addLine({20.37, 15.81}, {131.2, 97.45}, 3.78, black);
    list.addLine({20.37, 95.81}, {61.2, 64.45}, 3.78, black);
    list.addLine({40.5, 100.5}, {40.5, 10.5}, 3.78, black);
    list.addLine({12.5, 60.25}, {150.75, 60.25}, 2, RGB(200, 30, 90));
    list.addLine({90.1, 20.9}, {70.6, 110.3}, 1, black);
    list.addLine({150.3, 5.7}, {170.0, 40.0}, 5.67, black);
    list.addDot({40.5, 60.25}, 7.56, black);
    list.addDot({101.33, 74.08}, 7.56, black);
    list.addDot({130.9, 30.2}, 2.5, RGB(0, 0, 255));
    return list;
}

QImage Background() {
    return VariedBackground(kImage);
}

QRegion Tiles(QPoint origin) {
    return EveryOtherTile(kImage, origin);
}

QImage Stroked(const DisplayList& list, QPoint origin, const QRegion& region) {
    return StrokedByQt(list, kImage, origin, region);
}

QImage FromMasks(const DisplayList& list, QPoint origin, const QRegion& region,
                 StrokeMasks& masks) {
    QImage image = Background();
    const MaskTarget target{image.bits(), image.bytesPerLine(), QRect(origin, kImage)};
    LineRasterizer lines;
    TextCells cells;
    list.replay(image, region, target, lines, &masks, cells);
    return image;
}

struct MaskCase {
    const char* name;
    QPoint origin;       ///< the window pixel the image's first pixel is
    bool tiles;          ///< clipped to tiles, or the whole image
    std::size_t masked;  ///< strokes that lie wholly in the image and are small enough
};

class StrokeMasksTest : public testing::TestWithParam<MaskCase> {};

TEST_P(StrokeMasksTest, TheSecondFrameIsDrawnFromMasksWithTheSamePixels) {
    const MaskCase& c = GetParam();
    const QRegion region = c.tiles ? Tiles(c.origin) : QRegion(QRect(c.origin, kImage));
    const DisplayList list = Strokes();
    const QImage stroked = Stroked(list, c.origin, region);

    StrokeMasks masks;
    EXPECT_EQ(FromMasks(list, c.origin, region, masks), stroked) << "stroked the first time";
    EXPECT_EQ(masks.size(), 0u);
    EXPECT_EQ(FromMasks(list, c.origin, region, masks), stroked) << "from masks";
    EXPECT_EQ(masks.size(), c.masked);
    EXPECT_EQ(FromMasks(list, c.origin, region, masks), stroked) << "from the masks kept";
}

INSTANTIATE_TEST_SUITE_P(OriginsAndClips, StrokeMasksTest,
                         // Off the corner, the image leaves out the ends of two strokes more.
                         testing::Values(MaskCase{"atTheWindowsCorner", {0, 0}, false, 7},
                                         MaskCase{"offTheCornerInTiles", {13, 7}, true, 5},
                                         MaskCase{"atTheCornerInTiles", {0, 0}, true, 7}),
                         [](const testing::TestParamInfo<MaskCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StrokeMasks, AStrokeThatMovesEveryFrameGetsNone) {
    StrokeMasks masks;
    for (int frame = 0; frame < 5; ++frame) {
        DisplayList list;
        list.addLine({20.5 + frame, 20.5}, {60.5, 80.5 + frame}, 3.78, RGB(0, 0, 0));
        FromMasks(list, {0, 0}, QRect(QPoint(0, 0), kImage), masks);
    }
    EXPECT_EQ(masks.size(), 0u);
}

// Many still strokes: more than the masks kept, or more coverage than their room holds.
struct ManyCase {
    const char* name;
    std::size_t strokes;
    double slant;  ///< how far each stroke reaches to the right, down its 50 rows
};

class ManyStrokesTest : public testing::TestWithParam<ManyCase> {};

TEST_P(ManyStrokesTest, StillDrawTheirPixelsFrameAfterFrame) {
    const ManyCase& c = GetParam();
    DisplayList list;
    for (std::size_t i = 0; i < c.strokes; ++i) {
        const double x = 5.5 + 4.7 * static_cast<double>(i % 20);
        const double y = 10.25 + 55.0 * static_cast<double>(i / 20);
        list.addLine({x, y}, {x + c.slant, y + 50.5}, 2.5, RGB(0, 0, 0));
    }
    const QRegion all(QRect(QPoint(0, 0), kImage));
    const QImage stroked = Stroked(list, {0, 0}, all);
    StrokeMasks masks;
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(FromMasks(list, {0, 0}, all, masks), stroked) << "frame " << frame;
        EXPECT_LE(masks.size(), StrokeMasks::kMaxMasks);
    }
    EXPECT_GT(masks.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(KeptAndRoom, ManyStrokesTest,
                         testing::Values(ManyCase{"moreThanItKeeps", 30, 3.1},
                                         ManyCase{"moreThanItsRoom", 20, 50.0}),
                         [](const testing::TestParamInfo<ManyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
