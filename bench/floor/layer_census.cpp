// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "bench/floor/layer_census.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/floor/floor_scene.h"
#include "model/animation.h"
#include "model/linkage.h"
#include "render/drawing_area.h"

namespace {

// Counts how far two ways of painting the linkage disagree, pixel by pixel. The still parts are
// painted once into a kept image; then, for each crank position, one image gets the whole scene in
// order and another starts as a copy of the kept image and gets the moving strokes on top.
// Antialiased edges are blended and rounded stroke by stroke, so where strokes overlap their order
// can change a pixel.
constexpr int kWidth = 704;
constexpr int kHeight = 419;
constexpr int kDpi = 96;

QImage Background() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(0xef, 0xef, 0xef));
    return image;
}

}  // namespace

int LayerCensus() {
    const int baseline = kHeight - kDrawingAreaInsetBottom;
    QImage still = Background();
    {
        // The inner block ends the painter before the image is copied; the two painters in the
        // loop end the same way before their pixels are read.
        QPainter painter(&still);
        StrokeStaticParts(painter, kDpi, baseline);
    }
    int poses = 0;
    int differing = 0;
    long pixels = 0;
    int largest = 0;
    for (int angle = 0; angle <= kAngleWrap; angle += kSpeedPositionStart / kSpeedDivisor) {
        LinkageState pose;
        SolveLinkage(angle, 5, 20, pose);
        QImage inOrder = Background();
        {
            QPainter painter(&inOrder);
            PaintFloorScene(painter, kDpi, baseline, pose);
        }
        // A deep copy keeps one pose's moving strokes out of the kept image, which the next pose
        // starts from again.
        QImage layered = still.copy();
        {
            QPainter painter(&layered);
            StrokeMovingParts(painter, kDpi, baseline, pose);
        }
        int here = 0;
        for (int y = 0; y < kHeight; ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(inOrder.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(layered.constScanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                // Format_RGB32 holds a whole pixel in one 32-bit word, so a single comparison
                // covers all three channels.
                if (a[x] == b[x]) continue;
                ++here;
                largest = std::max({largest, std::abs(qRed(a[x]) - qRed(b[x])),
                                    std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            }
        }
        ++poses;
        differing += here > 0 ? 1 : 0;
        // This is a sum over the poses: a pixel that differs in three poses adds 3.
        pixels += here;
    }
    std::printf("poses=%d differing_poses=%d differing_pixels=%ld largest_channel_difference=%d\n",
                poses, differing, pixels, largest);
    return 0;
}
