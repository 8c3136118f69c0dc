// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tests/tools/process_runner.h"

namespace {

// The whole process: start-up, 43,260 solves, formatting and writing to /dev/null.
void BM_VeltoPoseAll(benchmark::State& state) {
    // Built outside the timed loop, so only the process run is measured.
    const std::vector<std::string> args = state.range(0) != 0
                                              ? std::vector<std::string>{"--all", "--json"}
                                              : std::vector<std::string>{"--all"};
    for (auto _ : state) {
        const ProcessResult result = runProcessWritingTo(VELTO_POSE_PATH, args, "/dev/null");
        // A failed run ends the benchmark with an error, so its time is not taken for a valid one.
        if (!result.exited || result.exitStatus != 0) {
            state.SkipWithError("velto-pose --all failed");
            break;
        }
    }
}
// Real time is used because the work happens in a child process, which this process's own CPU time
// leaves out.
BENCHMARK(BM_VeltoPoseAll)
    ->ArgName("json")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
