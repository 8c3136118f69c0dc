// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto-pose --gif run as a process: the file it writes decodes to the whole motion, and bad
// arguments fail as those of the other pictures do. Skipped while velto-pose's --help does
// not offer --gif.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/gif_reader.h"
#include "tests/tools/process_runner.h"
#include "tests/tools/temp_dir.h"
#include "tools/motion_frames.h"

namespace {

const std::string kPose = VELTO_POSE_PATH;

bool OffersGif() {
    static const bool offered =
        runProcess(kPose, {"--help"}).out.find("--gif") != std::string::npos;
    return offered;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VeltoPoseGif, WritesTheWholeMotionWithoutADisplay) {
    if (!OffersGif()) {
        GTEST_SKIP() << "velto-pose has no --gif yet";
    }
    const TempDir dir;
    const ProcessResult r = runProcessWithout(
        kPose, {"--gif", dir.file("motion.gif"), "--speed", "70", "--size", "400x300", "5", "20"},
        {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"motion.gif"});
    const std::string gif = Contents(dir.file("motion.gif"));
    EXPECT_EQ(gif, motionGif({5, 20, 400, 300, 70, false}));
    std::string why;
    const auto movie = readGif(
        gif, [](std::size_t, const std::vector<std::uint32_t>&) {}, why);
    ASSERT_TRUE(movie) << why;
    EXPECT_EQ(movie->frames.size(), motionFrameAngles(70).size());
    EXPECT_EQ(movie->width, 400);
    EXPECT_EQ(movie->height, 300);
}

struct BadGif {
    const char* name;
    std::vector<std::string> args;           // {dir} is an empty directory that must stay so
    std::vector<std::string_view> mentions;  // what the message must name
};

void PrintTo(const BadGif& c, std::ostream* os) {
    *os << c.name;
}

const BadGif kBadGifs[] = {
    {"SpeedBelowRange",
     {"--gif", "{dir}/m.gif", "--speed", "9", "5", "20"},
     {"--speed", "10 to 300", "\"9\""}},
    {"SpeedAboveRange",
     {"--gif", "{dir}/m.gif", "--speed", "301", "5", "20"},
     {"--speed", "10 to 300", "\"301\""}},
    {"SpeedNotANumber",
     {"--gif", "{dir}/m.gif", "--speed", "fast", "5", "20"},
     {"--speed", "\"fast\""}},
    {"SpeedMissing", {"--gif", "{dir}/m.gif", "5", "20", "--speed"}, {"--speed"}},
    {"SpeedWithoutGif",
     {"--png", "{dir}/p.png", "--speed", "30", "90", "5", "20"},
     {"--speed", "--gif"}},
    {"Len1AboveRange", {"--gif", "{dir}/m.gif", "11", "20"}, {"LEN1", "1 to 10", "\"11\""}},
    {"Len2BelowRange", {"--gif", "{dir}/m.gif", "5", "19"}, {"LEN2", "20 to 25", "\"19\""}},
    {"AngleGiven", {"--gif", "{dir}/m.gif", "90", "5", "20"}, {"LEN1", "1 to 10", "\"90\""}},
    {"MissingLen2", {"--gif", "{dir}/m.gif", "5"}, {"LEN2", "20 to 25"}},
    {"GifMissingFile", {"5", "20", "--gif"}, {"--gif", "FILE"}},
    {"SizeTooSmall",
     {"--gif", "{dir}/m.gif", "--size", "15x100", "5", "20"},
     {"--size", "\"15x100\""}},
    {"GifInAMissingDirectory",
     {"--gif", "/nonexistent/dir/m.gif", "5", "20"},
     {"cannot write", "\"/nonexistent/dir/m.gif\"", "No such file or directory"}},
    {"GifOntoADirectory", {"--gif", "{dir}", "5", "20"}, {"cannot write", "it is a directory"}},
    {"GifUnderAFile",
     {"--gif", "/dev/null/m.gif", "--trace", "5", "20"},
     {"cannot write", "\"/dev/null/m.gif\"", "Not a directory"}},
};

class BadGifTest : public ::testing::TestWithParam<BadGif> {};

TEST_P(BadGifTest, PrintsOneLineNamingTheArgumentExitsTwoAndLeavesNoFile) {
    if (!OffersGif()) {
        GTEST_SKIP() << "velto-pose has no --gif yet";
    }
    const BadGif& c = GetParam();
    const TempDir dir;
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
        if (const std::size_t at = arg.find("{dir}"); at != std::string::npos) {
            arg.replace(at, 5, dir.path());
        }
    }
    const ProcessResult r = runProcess(kPose, args);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("velto-pose: ")) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
    for (const std::string_view word : c.mentions) {
        EXPECT_NE(r.err.find(word), std::string::npos) << r.err << " does not name " << word;
    }
}

INSTANTIATE_TEST_SUITE_P(VeltoPoseGif, BadGifTest, ::testing::ValuesIn(kBadGifs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
