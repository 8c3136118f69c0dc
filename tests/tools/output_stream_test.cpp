// OutputStream hands everything on in order however the writes fall across its chunks, and
// reports a failed write.
#include "tools/output_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, n);
    }
    return text;
}

TEST(OutputStream, PassesEveryByteOnInOrderAcrossChunkBoundaries) {
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{1} << 16}) {
        SCOPED_TRACE(chunk);
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::string expected;
        {
            OutputStream out(file, chunk);
            for (int i = 0; i < 500; ++i) {
                const std::string piece = std::to_string(i) + std::string(i % 13, 'x') + ",";
                out.write(piece);
                expected += piece;
            }
            out.write("");
            EXPECT_TRUE(out.flush());
            EXPECT_FALSE(out.failed());
        }
        EXPECT_EQ(ReadAll(file), expected);
        std::fclose(file);
    }
}

TEST(OutputStream, ReportsAFullDeviceAndKeepsReportingIt) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) {
        GTEST_SKIP() << "no /dev/full here";
    }
    OutputStream out(full, 16);
    out.write("more than sixteen bytes, so a chunk is written");
    EXPECT_FALSE(out.flush());
    out.write("x");
    EXPECT_TRUE(out.failed());
    EXPECT_FALSE(out.flush());
    std::fclose(full);
}

}  // namespace
