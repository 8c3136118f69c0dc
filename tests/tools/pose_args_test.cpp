// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// What parseArguments accepts and what it makes of it; the rejections are checked on the real
// process in pose_process_test.cpp.
#include "tools/pose_args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds argument lists straight to parseArguments, without starting a process, and checks the
// ParseResult that comes back. Accepted lists sit in a table together with the whole PoseOptions
// they must yield, and a parameterised test compares the two field by field. Refused lists are
// checked for the shape of the error text only. The three operands are then tried over their whole
// ranges, and the usage text is searched for the forms, limits and defaults it must name. The
// tests share only constant data, so they can run in any order.
ParseResult Parse(const std::vector<std::string_view>& args) {
    return parseArguments(args);
}

// One accepted command line. `options` is written by position, in the order command, format,
// angle, len1, len2, pngPath, svgPath, width, height, trace, gifPath, speed, labels. A row may
// stop early, and the members it leaves out then take the defaults PoseOptions itself declares, so
// such a row also checks that the parser left those alone.
struct GoodArguments {
    const char* name;
    std::vector<std::string_view> args;
    PoseOptions options;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const GoodArguments& c, std::ostream* os) {
    *os << c.name;
}

// Operands are gathered in their own order, whatever options stand between them. In
// SvgSizedAndTraced `--svg` takes "out/pose.svg" and `--size` takes "800x600", which leaves 90, 5
// and 20 as angle, len1 and len2. Commands without an ANGLE expect 0 there. A row has to spell out
// 680, 420 and 30 whenever it sets a member further along.
const GoodArguments kGoodArguments[] = {
    {"SinglePose", {"207", "10", "20"}, {PoseCommand::single, PoseFormat::csv, 207, 10, 20}},
    {"RangeEndsLow", {"0", "1", "20"}, {PoseCommand::single, PoseFormat::csv, 0, 1, 20}},
    {"RangeEndsHigh", {"720", "10", "25"}, {PoseCommand::single, PoseFormat::csv, 720, 10, 25}},
    {"LeadingZerosAreStillWholeNumbers",
     {"007", "05", "020"},
     {PoseCommand::single, PoseFormat::csv, 7, 5, 20}},
    {"JsonFirst", {"--json", "90", "5", "20"}, {PoseCommand::single, PoseFormat::json, 90, 5, 20}},
    {"JsonLast", {"90", "5", "20", "--json"}, {PoseCommand::single, PoseFormat::json, 90, 5, 20}},
    {"Sweep", {"--sweep", "3", "24"}, {PoseCommand::sweep, PoseFormat::csv, 0, 3, 24}},
    {"SweepOptionAfterLengths",
     {"3", "24", "--sweep"},
     {PoseCommand::sweep, PoseFormat::csv, 0, 3, 24}},
    {"All", {"--all"}, {PoseCommand::all, PoseFormat::csv, 0, 0, 0}},
    {"AllJson", {"--json", "--all"}, {PoseCommand::all, PoseFormat::json, 0, 0, 0}},
    {"RepeatedOptionIsHarmless", {"--all", "--all"}, {PoseCommand::all, PoseFormat::csv, 0, 0, 0}},
    {"Help", {"--help"}, {PoseCommand::help, PoseFormat::csv, 0, 0, 0}},
    {"ShortHelp", {"-h"}, {PoseCommand::help, PoseFormat::csv, 0, 0, 0}},
    {"HelpWinsOverBadArguments",
     {"abc", "--bogus", "--help"},
     {PoseCommand::help, PoseFormat::csv, 0, 0, 0}},
    {"Report", {"--report", "10", "20"}, {PoseCommand::report, PoseFormat::csv, 0, 10, 20}},
    {"ReportJson",
     {"1", "25", "--json", "--report"},
     {PoseCommand::report, PoseFormat::json, 0, 1, 25}},
    {"PngAtTheDefaultSize",
     {"--png", "pose.png", "207", "10", "20"},
     {PoseCommand::picture, PoseFormat::csv, 207, 10, 20, "pose.png", "", 680, 420, false}},
    {"SvgSizedAndTraced",
     {"90", "--svg", "out/pose.svg", "5", "--size", "800x600", "20", "--trace"},
     {PoseCommand::picture, PoseFormat::csv, 90, 5, 20, "", "out/pose.svg", 800, 600, true}},
    {"PngAndSvgTogether",
     {"--png", "a.png", "--svg", "a.svg", "0", "1", "25"},
     {PoseCommand::picture, PoseFormat::csv, 0, 1, 25, "a.png", "a.svg", 680, 420, false}},
    {"SizeAtItsBounds",
     {"--png", "a.png", "--size", "16x8192", "0", "1", "25"},
     {PoseCommand::picture, PoseFormat::csv, 0, 1, 25, "a.png", "", 16, 8192, false}},
    {"FileNamedLikeANumberIsStillTheFile",
     {"--png", "90", "0", "1", "25"},
     {PoseCommand::picture, PoseFormat::csv, 0, 1, 25, "90", "", 680, 420, false}},
    {"FileNamedLikeAnOptionReachedThroughItsDirectory",
     {"--png", "./--trace", "0", "1", "25"},
     {PoseCommand::picture, PoseFormat::csv, 0, 1, 25, "./--trace", "", 680, 420, false}},
    {"OptionsEndAtDoubleDash",
     {"--json", "--", "90", "5", "20"},
     {PoseCommand::single, PoseFormat::json, 90, 5, 20}},
    {"HelpAfterDoubleDashIsAnOperand",
     {"--report", "--", "5", "20"},
     {PoseCommand::report, PoseFormat::csv, 0, 5, 20}},
    {"DashIsStandardOutput",
     {"--svg", "-", "0", "1", "25"},
     {PoseCommand::picture, PoseFormat::csv, 0, 1, 25, "", "-", 680, 420, false}},
    {"FileNamedLikeANegativeNumber",
     {"--png", "-5", "0", "1", "25"},
     {PoseCommand::picture, PoseFormat::csv, 0, 1, 25, "-5", "", 680, 420, false}},
    {"RepeatedTraceIsHarmless",
     {"--trace", "--png", "a.png", "--trace", "0", "1", "25"},
     {PoseCommand::picture, PoseFormat::csv, 0, 1, 25, "a.png", "", 680, 420, true}},
    {"GifAtTheDefaultSpeed",
     {"--gif", "motion.gif", "5", "20"},
     {PoseCommand::motion, PoseFormat::csv, 0, 5, 20, "", "", 680, 420, false, "motion.gif", 30}},
    {"GifSizedTracedAndFast",
     {"10", "--speed", "300", "--gif", "-", "--trace", "25", "--size", "320x200"},
     {PoseCommand::motion, PoseFormat::csv, 0, 10, 25, "", "", 320, 200, true, "-", 300}},
    {"GifAtTheSlowestSpeed",
     {"--gif", "m.gif", "--speed", "10", "--", "1", "20"},
     {PoseCommand::motion, PoseFormat::csv, 0, 1, 20, "", "", 680, 420, false, "m.gif", 10}},
    {"LabelledPictures",
     {"--labels", "--png", "a.png", "--svg", "a.svg", "0", "1", "25"},
     {PoseCommand::picture, PoseFormat::csv, 0, 1, 25, "a.png", "a.svg", 680, 420, false, "", 30,
      true}},
    {"LabelledGif",
     {"--gif", "m.gif", "5", "20", "--labels"},
     {PoseCommand::motion, PoseFormat::csv, 0, 5, 20, "", "", 680, 420, false, "m.gif", 30, true}},
};

class GoodArgumentsTest : public ::testing::TestWithParam<GoodArguments> {};

// The fields are compared one at a time so that a failure names the field. A member added to
// PoseOptions needs its own line here, or no case will look at it.
TEST_P(GoodArgumentsTest, ParseIntoTheExpectedOptions) {
    const GoodArguments& c = GetParam();
    const ParseResult result = Parse(c.args);
    // Ends the case at once on a refused list, where comparing the options would only add noise to
    // the error text.
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.command, c.options.command);
    EXPECT_EQ(result.options.format, c.options.format);
    EXPECT_EQ(result.options.angle, c.options.angle);
    EXPECT_EQ(result.options.len1, c.options.len1);
    EXPECT_EQ(result.options.len2, c.options.len2);
    EXPECT_EQ(result.options.pngPath, c.options.pngPath);
    EXPECT_EQ(result.options.svgPath, c.options.svgPath);
    EXPECT_EQ(result.options.width, c.options.width);
    EXPECT_EQ(result.options.height, c.options.height);
    EXPECT_EQ(result.options.trace, c.options.trace);
    EXPECT_EQ(result.options.gifPath, c.options.gifPath);
    EXPECT_EQ(result.options.speed, c.options.speed);
    EXPECT_EQ(result.options.labels, c.options.labels);
}

// What CLI11 reports in its own words comes out as this parser's one line, with the hint.
TEST(ParseArguments, EveryErrorIsOneLineEndingInTheHint) {
    // A value joined on with an equals sign is refused even when it would be good by itself: 60 is
    // a valid speed, yet `--speed=60` fails. After `--` even `--help` is an operand. Each list
    // needs at least one element, because the trace message below reads args.front().
    const std::vector<std::vector<std::string_view>> kBad = {
        {"--png"},
        {"--png=", "1", "2", "3"},
        {"--sweep=7"},
        {"--", "--help"},
        {"-", "5", "20"},
        {"--size"},
        {"--all", "--", "--all"},
        {"--speed"},
        {"--gif", "m.gif", "--speed=60", "5", "20"}};
    for (const auto& args : kBad) {
        SCOPED_TRACE(args.front());
        const ParseResult result = Parse(args);
        EXPECT_TRUE(result.error.starts_with("velto-pose: ")) << result.error;
        EXPECT_TRUE(result.error.ends_with(". Try 'velto-pose --help'.")) << result.error;
        // The error holds no newline, not even a final one. The process tests expect exactly one,
        // at the end of standard error.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

// Each case's name becomes the last part of its test's name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ParseArguments, GoodArgumentsTest, ::testing::ValuesIn(kGoodArguments),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits are written out as literals and compared with the parser's own constants first, so
// changing a range fails here until this table is changed with it.
TEST(ParseArguments, AcceptsEveryWholeNumberOfTheSliderRangesAndNoNeighbour) {
    const struct {
        ArgumentRange range;
        std::size_t position;  // among ANGLE LEN1 LEN2
        int min;
        int max;
    } kOperands[] = {
        {kAngleArgument, 0, 0, 720}, {kLen1Argument, 1, 1, 10}, {kLen2Argument, 2, 20, 25}};
    for (const auto& operand : kOperands) {
        SCOPED_TRACE(std::string(operand.range.name));
        EXPECT_EQ(operand.range.min, operand.min);
        EXPECT_EQ(operand.range.max, operand.max);
        const auto parseWith = [&](int value) {
            std::vector<std::string> args{"90", "5", "20"};
            args[operand.position] = std::to_string(value);
            return Parse({args.begin(), args.end()});
        };
        // Both ends count, which makes 721, 10 and 6 values for the three operands.
        for (int v = operand.min; v <= operand.max; ++v) {
            EXPECT_EQ(parseWith(v).error, "") << v;
        }
        // The neighbours just outside are -1 and 721, 0 and 11, 19 and 26. The first starts with a
        // dash, and it too has to be refused.
        EXPECT_NE(parseWith(operand.min - 1).error, "");
        EXPECT_NE(parseWith(operand.max + 1).error, "");
    }
}

// Looks for fragments, not the full text, so wording and layout may change as long as these pieces
// stay intact and unbroken by a line end.
TEST(ParseArguments, UsageNamesEveryFormAndOption) {
    const std::string_view usage = usageText();
    for (const std::string_view word :
         {"velto-pose [--json] ANGLE LEN1 LEN2", "--sweep LEN1 LEN2", "--all", "--json", "--help",
          "--report LEN1 LEN2", "--png FILE", "--svg FILE", "--size WxH", "--trace", "--labels",
          "16 to 8192", "0 to 720", "1 to 10", "20 to 25",
          "angle,len1,len2,px,py,theta,gx,gy,hx,hy,phi,kx,ky"}) {
        EXPECT_NE(usage.find(word), std::string_view::npos) << word;
    }
    // Built from the two constants, so the usage text has to follow when the default size changes.
    const std::string defaultSize = "(default " + std::to_string(kDefaultPictureWidth) + "x" +
                                    std::to_string(kDefaultPictureHeight) + ")";
    EXPECT_NE(usage.find(defaultSize), std::string_view::npos) << defaultSize;
    EXPECT_TRUE(usage.ends_with("\n"));
}

}  // namespace
