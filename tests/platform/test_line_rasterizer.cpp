// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The line rasteriser: the pixels of a wide round-ended line or dot are the ones Qt strokes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <random>

#include "platform/qt/paint/display_item.h"
#include "platform/qt/paint/display_list.h"
#include "platform/qt/paint/line_rasterizer.h"
#include "tests/platform/drawing_fixtures.h"

namespace {

using velto::qt::DisplayItem;
using velto::qt::DisplayList;
using velto::qt::LineRasterizer;
using velto::qt::MaskTarget;

constexpr QSize kImage(240, 180);

QImage Background() {
    return VariedBackground(kImage);
}

// One line or dot, recorded as the window's paint records it.
DisplayList Stroke(bool dot, QPointF a, QPointF b, double width, COLORREF color) {
    DisplayList list;
    if (dot) {
        list.addDot(a, width, color);
    } else {
        list.addLine(a, b, width, color);
    }
    return list;
}

// Stroked by Qt, as the list is replayed where the frame image is scaled.
QImage ByQt(const DisplayList& list, QPoint origin, const QRegion& region) {
    return StrokedByQt(list, kImage, origin, region);
}

QImage ByRasterizer(LineRasterizer& rasterizer, const DisplayItem& item, QPoint origin,
                    const QRegion& region, bool* drawn) {
    QImage image = Background();
    const MaskTarget target{image.bits(), image.bytesPerLine(), QRect(origin, kImage)};
    *drawn = rasterizer.draw(item, target, region);
    return image;
}

QRegion Tiles(QPoint origin) {
    return EveryOtherTile(kImage, origin);
}

int DifferingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// Random lines and dots of the picture's widths and more, at every slant, off the pixel grid, over
// a varied background, in the whole image and in tiles, with the window's origin at the image
// corner and away from it.
TEST(LineRasterizerTest, GivesThePixelsQtStrokes) {
    std::mt19937 random(24);
    std::uniform_real_distribution<double> x(8, kImage.width() - 8);
    std::uniform_real_distribution<double> y(8, kImage.height() - 8);
    const double widths[] = {1.5, 2, 3.78, 5.67, 7.56};
    const COLORREF colors[] = {RGB(0, 0, 0), RGB(200, 30, 90), RGB(255, 255, 255)};
    LineRasterizer rasterizer;
    int strokes = 0;
    for (int i = 0; i < 600; ++i) {
        const QPoint origin = i % 2 == 0 ? QPoint(0, 0) : QPoint(13, 41);
        QPointF a(x(random), y(random));
        QPointF b(x(random), y(random));
        // Some upright, some level, some short.
        if (i % 7 == 0) b.setX(a.x());
        if (i % 11 == 0) b.setY(a.y());
        if (i % 13 == 0) b = a + QPointF(0.7, -1.3);
        const double width = widths[i % 5];
        // And some dots.
        const bool dot = i % 9 == 4;
        if (dot) b = a;
        const DisplayList stroke =
            Stroke(dot, a + origin, b + origin, width, colors[static_cast<std::size_t>(i) % 3]);
        const DisplayItem& item = stroke.items().front();
        const QRegion region = i % 3 == 0 ? QRegion(QRect(origin, kImage)) : Tiles(origin);
        bool drawn = false;
        const QImage ours = ByRasterizer(rasterizer, item, origin, region, &drawn);
        if (a == b && !dot) {
            // A line of no length is left to the toolkit, which strokes it as a dot.
            EXPECT_FALSE(drawn);
            continue;
        }
        ASSERT_TRUE(drawn) << i;
        ++strokes;
        ASSERT_EQ(DifferingPixels(ours, ByQt(stroke, origin, region)), 0)
            << "line " << i << " from (" << a.x() << ", " << a.y() << ") to (" << b.x() << ", "
            << b.y() << "), width " << width;
    }
    EXPECT_GT(strokes, 500);
}

}  // namespace
