// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The process helpers the tests run velto-pose with never wait for ever.
#include "tests/tools/process_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// A child that is no longer this process's to wait for (reaped elsewhere) is a failed wait
// at once, not a loop that waits for ever.
TEST(ProcessRunner, AChildReapedElsewhereIsAFailedWaitNotAHang) {
    RunningProcess process("/bin/true", {});
    int status = 0;
    ASSERT_EQ(waitpid(process.pid(), &status, 0), process.pid());
    EXPECT_THROW(process.wait(), std::runtime_error);
}

// A child that ends is seen to have ended without waiting, and then waited for at once.
TEST(ProcessRunner, EndedSeesAnEndedChildAndWaitGivesItsStatus) {
    RunningProcess process("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"});
    const auto deadline = deadlineFromNow();
    while (!process.ended() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(process.ended());
    const ProcessResult r = process.wait();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_EQ(r.out, "out\n");
    EXPECT_EQ(r.err, "err\n");
}

}  // namespace
