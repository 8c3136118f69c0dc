// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// OutputFile where no process test can reach: a signal the moment the temporary file has
// been renamed over the name or removed, and a system call that fails after the temporary file
// is made. This test program takes over rename(), unlink() and fchmod() to bring these about.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/temp_dir.h"
#include "tools/output_file.h"

namespace {

// The signal rename() raises once it has renamed, or unlink() once it has removed a file, or
// 0 for none.
volatile std::sig_atomic_t g_signalAfterRename = 0;
volatile std::sig_atomic_t g_signalAfterUnlink = 0;
// Whether fchmod() fails with EPERM, as on a file system that keeps no modes.
volatile std::sig_atomic_t g_fchmodFails = 0;

// The descriptors this process has open.
std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Every rename() of this program: the system's renameat(), then the signal asked for.
extern "C" int rename(const char* from, const char* to) noexcept {
    const int result = ::renameat(AT_FDCWD, from, AT_FDCWD, to);
    const int error = errno;
    if (g_signalAfterRename != 0) {
        std::raise(g_signalAfterRename);
    }
    errno = error;
    return result;
}

// Every unlink() of this program: the system's unlinkat(), then, when a signal is asked for,
// "[unlinked]" on stderr and the signal. Only async-signal-safe calls: the signal handler calls it
// too.
extern "C" int unlink(const char* path) noexcept {
    const int result = ::unlinkat(AT_FDCWD, path, 0);
    const int error = errno;
    if (g_signalAfterUnlink != 0) {
        static constexpr char kSaid[] = "[unlinked]";
        if (::write(STDERR_FILENO, kSaid, sizeof kSaid - 1) < 0) {
            // Nothing to do: the test then sees no removal.
        }
        std::raise(g_signalAfterUnlink);
    }
    errno = error;
    return result;
}

// Every fchmod() of this program: the system's, or EPERM when asked for.
extern "C" int fchmod(int fd, mode_t mode) noexcept {
    if (g_fchmodFails != 0) {
        errno = EPERM;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

namespace {

// The file is already replaced when the signal comes: the run ends by the signal, as a run
// that was signalled should, but says nothing of a write that did not fail and removes
// nothing.
TEST(OutputFileSyscall, ASignalAsTheFileIsRenamedClaimsNoFailedWrite) {
    const TempDir dir;
    const std::string path = dir.file("picture.png");
    std::ofstream(path, std::ios::binary) << "old picture";
    EXPECT_EXIT(
        {
            OutputFile file(path);
            g_signalAfterRename = SIGTERM;
            const bool written = file.write("new picture") && file.commit();
            g_signalAfterRename = 0;
            std::fprintf(stderr, "no signal came (written: %d)\n", written ? 1 : 0);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), ::testing::Not(::testing::HasSubstr("velto-pose")));
    EXPECT_EQ(Contents(path), "new picture");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"picture.png"});
}

// An abandoned replacement's temporary file is removed and forgotten together: a signal that
// comes as it is removed finds nothing left to remove, so the handler never removes that name
// again (another file may have it by then) and tells no failure of its own.
TEST(OutputFileSyscall, ASignalAsTheTemporaryIsRemovedRemovesNothingMore) {
    const TempDir dir;
    const std::string path = dir.file("picture.png");
    EXPECT_EXIT(
        {
            {
                OutputFile file(path);
                const bool written = file.write("abandoned picture");
                g_signalAfterUnlink = SIGTERM;
                static_cast<void>(written);
            }
            g_signalAfterUnlink = 0;
            std::fprintf(stderr, "no signal came\n");
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM),
        ::testing::AllOf(::testing::StartsWith("[unlinked]"),
                         ::testing::Not(::testing::HasSubstr("[unlinked][unlinked]")),
                         ::testing::Not(::testing::HasSubstr("velto-pose"))));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

// A temporary file whose mode cannot be set fails the file with the system's reason: it is not
// taken for a directory that refuses new files (which would write the file in place), and
// neither the temporary file nor its descriptor is left behind.
TEST(OutputFileSyscall, AModeThatCannotBeSetFailsTheFileAndLeavesNothing) {
    const TempDir dir;
    const std::string path = dir.file("picture.png");
    std::ofstream(path, std::ios::binary) << "old picture";
    const std::size_t descriptors = OpenDescriptors();
    {
        g_fchmodFails = 1;
        OutputFile file(path);
        g_fchmodFails = 0;
        EXPECT_FALSE(file.ok());
        EXPECT_EQ(file.error(), "cannot write \"" + path + "\": Operation not permitted");
        EXPECT_FALSE(file.write("new picture") && file.commit());
    }
    EXPECT_EQ(Contents(path), "old picture");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"picture.png"});
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

}  // namespace
