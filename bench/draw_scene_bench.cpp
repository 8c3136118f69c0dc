// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <vector>

#include "bench/floor/floor_scene.h"
#include "model/animation.h"
#include "model/linkage.h"
#include "platform/image_dc.h"
#include "platform/paint_dc.h"
#include "platform/qt/paint/display_item.h"
#include "platform/qt/paint/line_rasterizer.h"
#include "render/scene.h"
#include "tests/support/probes.h"

namespace {

// The main window's client area at 96 dpi under Xvfb, and the drawing area inside it.
constexpr RECT kClient{0, 0, 704, 419};

LinkageState SolvedPose() {
    LinkageState pose;
    SolveLinkage(90, 5, 20, pose);
    return pose;
}

// One scene (18 moves, 26 lines, pens created and released) into the paint context that shows
// nowhere: the cost of the renderer, the device context and the port's mapping, without any
// pixels.
void BM_DrawSceneNowhere(benchmark::State& state) {
    const LinkageState pose = SolvedPose();
    CPaintDC dc(nullptr);
    for (auto _ : state) {
        DrawScene(dc, DrawingArea(kClient), pose);
        benchmark::DoNotOptimize(dc.GetSafeHdc());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawSceneNowhere);

// One scene stroked into an offscreen image of the client area's size.
void BM_DrawSceneImage(benchmark::State& state) {
    const LinkageState pose = SolvedPose();
    CImageDC dc(kClient.right, kClient.bottom);
    for (auto _ : state) {
        DrawScene(dc, DrawingArea(kClient), pose);
        benchmark::DoNotOptimize(PixelAt(dc, 0, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawSceneImage);

// Qt stroking only the parts that move, at the next pose of a turn each time, into an image of
// the client area as the X backing store holds it: the least a Qt program strokes per tick.
void BM_StrokeMovingParts(benchmark::State& state) {
    std::vector<LinkageState> turn;
    for (int angle = 0; angle <= kAngleWrap; angle += kSpeedPositionStart / kSpeedDivisor) {
        SolveLinkage(angle, 5, 20, turn.emplace_back());
    }
    QImage image(kClient.right, kClient.bottom, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int baseline = DrawingArea(kClient).bottom;
    std::size_t next = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        StrokeMovingParts(painter, 96, baseline, turn[next]);
        next = (next + 1) % turn.size();
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrokeMovingParts);

// One link's stroke, as the picture strokes them (3.78 px, round caps, antialiased), by its
// height in rows and its run across per row: Qt's rasteriser walks every row of a slanted
// edge once for each band of rows its cell pool holds, so a slanted stroke costs about the
// square of its height, where an upright one (which it walks band by band) costs its height.
void BM_StrokeLink(benchmark::State& state) {
    const auto rows = static_cast<double>(state.range(0));
    const double run = static_cast<double>(state.range(1)) / 100.0;
    QImage image(kClient.right, kClient.bottom, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3.78, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (auto _ : state) {
        painter.drawLine(QPointF(100.3, 10.6), QPointF(100.3 + run * rows, 10.6 + rows));
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetItemsProcessed(state.iterations());
}
// Rows 25 to 400; upright, a twentieth of a pixel across per row, and half a pixel.
BENCHMARK(BM_StrokeLink)->ArgsProduct({{25, 50, 100, 200, 400}, {0, 5, 50}});

// The same link drawn by the frame image's line rasteriser, whose rows are all one band: the
// same pixels as BM_StrokeLink's.
void BM_RasterizeLink(benchmark::State& state) {
    const auto rows = static_cast<double>(state.range(0));
    const double run = static_cast<double>(state.range(1)) / 100.0;
    QImage image(kClient.right, kClient.bottom, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect all = image.rect();
    const velto::qt::MaskTarget target{image.bits(), image.bytesPerLine(), all};
    velto::qt::DisplayItem link;
    link.kind = velto::qt::DisplayItem::Kind::Line;
    link.width = 3.78;
    link.a = QPointF(100.3, 10.6);
    link.b = QPointF(100.3 + run * rows, 10.6 + rows);
    link.bounds = QRectF(link.a, link.b).normalized().adjusted(-3, -3, 3, 3).toAlignedRect();
    const QRegion region(all);
    velto::qt::LineRasterizer rasterizer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rasterizer.draw(link, target, region));
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RasterizeLink)->ArgsProduct({{25, 50, 100, 200, 400}, {0, 5, 50}});

}  // namespace
