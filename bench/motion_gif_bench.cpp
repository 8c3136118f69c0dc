// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/picture_files.h"
#include "tools/pose_args.h"

namespace {

// The whole animation at the default size and speed, drawn, encoded and written through the
// one file writer: what velto-pose --gif FILE LEN1 LEN2 does after parsing. Arguments: LEN1,
// LEN2 and the trace (0 or 1); the file's size is the "bytes" counter.
void RunMotionGif(benchmark::State& state, bool labels) {
    PoseOptions options;
    options.command = PoseCommand::motion;
    options.len1 = static_cast<int>(state.range(0));
    options.len2 = static_cast<int>(state.range(1));
    options.trace = state.range(2) != 0;
    options.labels = labels;
    options.gifPath = (std::filesystem::temp_directory_path() /
                       ("velto-motion-bench-" + std::to_string(getpid()) + ".gif"))
                          .string();
    for (auto _ : state) {
        std::string error;
        if (writePictureFiles(options, error) != 0) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::error_code ignored;
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(options.gifPath, ignored));
    std::filesystem::remove(options.gifPath, ignored);
}
void BM_MotionGif(benchmark::State& state) {
    RunMotionGif(state, false);
}

// The same with every point lettered (--labels), whose places are found again each frame.
void BM_MotionGifLabelled(benchmark::State& state) {
    RunMotionGif(state, true);
}

// The window's starting lengths, and the lengths of the largest file at this size (958 kB).
BENCHMARK(BM_MotionGif)
    ->ArgNames({"len1", "len2", "trace"})
    ->Args({5, 20, 0})
    ->Args({10, 21, 0})
    ->Args({5, 20, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MotionGifLabelled)
    ->ArgNames({"len1", "len2", "trace"})
    ->Args({5, 20, 0})
    ->Args({5, 20, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
