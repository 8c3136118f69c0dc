// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "model/animation.h"
#include "model/linkage.h"
#include "platform/image_dc.h"
#include "tests/support/recording_dc.h"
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

// One scene (18 moves, 26 lines, pens created and released) into the recording device: the
// cost of the renderer and the device context's bookkeeping, without any pixels.
void BM_DrawSceneRecording(benchmark::State& state) {
    const LinkageState pose = SolvedPose();
    CRecordingDC dc;
    for (auto _ : state) {
        dc.Clear();
        DrawScene(dc, DrawingArea(kClient), pose);
        benchmark::DoNotOptimize(dc.Records().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawSceneRecording);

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

}  // namespace
