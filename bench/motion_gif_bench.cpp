// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/motion_frames.h"
#include "tools/pose_args.h"

namespace {

// The whole animation at the default size and speed, drawn, encoded and written to a file:
// what velto-pose --gif does after parsing. Arguments: LEN1, LEN2 and the trace (0 or 1);
// the file's size is the "bytes" counter.
void BM_MotionGif(benchmark::State& state) {
    const MotionRequest request{static_cast<int>(state.range(0)),
                                static_cast<int>(state.range(1)),
                                kDefaultPictureWidth,
                                kDefaultPictureHeight,
                                kDefaultMotionSpeed,
                                state.range(2) != 0};
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("velto-motion-bench-" + std::to_string(getpid()) + ".gif"))
                                 .string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string gif = motionGif(request);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(gif.data(), 1, gif.size(), file) != gif.size() ||
            std::fclose(file) != 0) {
            state.SkipWithError("the GIF could not be written");
            break;
        }
        bytes = gif.size();
    }
    std::remove(path.c_str());
    state.counters["bytes"] = static_cast<double>(bytes);
}
// The window's starting lengths, and the lengths of the largest file at this size (958 kB).
BENCHMARK(BM_MotionGif)
    ->ArgNames({"len1", "len2", "trace"})
    ->Args({5, 20, 0})
    ->Args({10, 21, 0})
    ->Args({5, 20, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
