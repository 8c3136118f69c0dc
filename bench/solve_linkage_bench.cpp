// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <vector>

#include "model/linkage.h"

namespace {

// Times single SolveLinkage calls over whole-number slider settings. The inputs are built before
// the timed loop, which then walks them in order and starts again at the end.
struct Input {
    int angle;
    float len1;
    float len2;
};

// 6 rocker lengths by 10 crank lengths by 721 angles give 43,260 inputs, the angle changing
// fastest.
std::vector<Input> EverySliderInput() {
    std::vector<Input> inputs;
    for (int len2 = 20; len2 <= 25; ++len2) {
        for (int len1 = 1; len1 <= 10; ++len1) {
            for (int angle = 0; angle <= 720; ++angle) {
                inputs.push_back({angle, static_cast<float>(len1), static_cast<float>(len2)});
            }
        }
    }
    return inputs;
}

// One solve per iteration, so the reported time is the time of one solve.
void BM_SolveLinkage(benchmark::State& state) {
    const std::vector<Input> inputs = EverySliderInput();
    LinkageState pose;
    std::size_t next = 0;
    for (auto _ : state) {
        const Input& in = inputs[next];
        // Wraps by comparing, which keeps a division out of the timed work.
        next = next + 1 == inputs.size() ? 0 : next + 1;
        SolveLinkage(in.angle, in.len1, in.len2, pose);
        // Without this the optimiser could drop solves whose pose nobody reads.
        benchmark::DoNotOptimize(pose);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveLinkage);

}  // namespace
