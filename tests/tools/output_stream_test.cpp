// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// OutputStream hands everything on in order however the writes fall across its chunks, and
// reports a failed write.
#include "tools/output_stream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/tools/temp_dir.h"
#include "tools/output_file.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The chunk sizes bracket the pieces: every piece is longer than a chunk of 1, while all 500
// together come to 4869 bytes and fit inside one chunk of 65536.
TEST(OutputStream, PassesEveryByteOnInOrderAcrossChunkBoundaries) {
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{1} << 16}) {
        SCOPED_TRACE(chunk);
        const TempDir dir;
        std::string expected;
        {
            OutputFile file(dir.file("out.txt"));
            ASSERT_TRUE(file.ok()) << file.error();
            OutputStream out(file, chunk);
            for (int i = 0; i < 500; ++i) {
                // Lengths rise and fall so that piece ends drift against the chunk ends: 12 gives
                // 15 bytes, 13 gives 3.
                const std::string piece = std::to_string(i) + std::string(i % 13, 'x') + ",";
                out.write(piece);
                expected += piece;
            }
            out.write("");
            EXPECT_TRUE(out.flush());
            EXPECT_FALSE(out.failed());
        }
        EXPECT_EQ(Contents(dir.file("out.txt")), expected);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"out.txt"});
    }
}

// Every write to /dev/full fails with ENOSPC, so the failure comes from the system itself.
TEST(OutputStream, ReportsAFullDeviceAndKeepsReportingIt) {
    OutputFile full("/dev/full");
    if (!full.ok()) {
        GTEST_SKIP() << "no /dev/full here";
    }
    OutputStream out(full, 16);
    out.write("more than sixteen bytes, so a chunk is written");
    EXPECT_FALSE(out.flush());
    // This byte is shorter than a chunk and follows the failure; neither it nor a second flush may
    // clear the error.
    out.write("x");
    EXPECT_TRUE(out.failed());
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), "cannot write \"/dev/full\": No space left on device");
    // A full device must not be mistaken for a reader that has gone away.
    EXPECT_FALSE(out.brokenPipe());
}

}  // namespace
