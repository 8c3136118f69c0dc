// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto-pose run as a process: what it prints, how it fails, and that what it prints is
// exactly what SolveLinkage gives.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/linkage.h"
#include "tests/tools/process_runner.h"
#include "tests/tools/temp_dir.h"

namespace {

// Runs the velto-pose program as a child process and checks its standard output, standard error
// and exit status. Printed rows are cut up by Lines and Split, parsed back into numbers and
// compared bit for bit with a SolveLinkage call made in the test process itself. JSON output is
// held against a second run that prints the same poses as CSV. Faulty command lines sit in one
// table that a parameterized test walks, with a new temporary directory for each row. Three
// statuses are told apart: 0 for success, 2 for a bad command line or a FILE that cannot be
// written, and 1 when standard output fails.
const std::string kPose = VELTO_POSE_PATH;
// Serves twice: as the exact first line of CSV output and, split at the commas, as the list of
// JSON keys. The first three columns are the integer inputs and the rest are solved floats, so a
// new column has to be matched in FloatsOf and kFloatColumns.
constexpr std::string_view kHeader = "angle,len1,len2,px,py,theta,gx,gy,hx,hy,phi,kx,ky";
// The 13 header columns less the 3 inputs. It sizes the array from FloatsOf and sets the field
// count that RowMatchesSolve accepts.
constexpr std::size_t kFloatColumns = 10;

// Keeps empty pieces, so "a,,b" gives three parts and an empty text gives one empty part; a
// missing or doubled separator therefore shows up in the count. The parts are views into the
// caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // For the last piece end is npos, so the length is far too large, and substr cuts it down
        // to what is left of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The lines of a text that ends in a newline, without that last empty piece.
std::vector<std::string_view> Lines(std::string_view text) {
    // Records a failure but still returns the pieces, so the calling test goes on and can report
    // its own mismatches too.
    if (!text.ends_with('\n')) {
        ADD_FAILURE() << "output does not end in a newline";
        return Split(text, '\n');
    }
    // Without this, "a\nb\n" would split into three pieces, the last one empty, and every line
    // count below would be one too high.
    text.remove_suffix(1);
    return Split(text, '\n');
}

// Takes the whole text as one decimal integer. On text that is no number or does not fit, the test
// is marked failed and -1 comes back, which equals none of the inputs the rows are compared with.
int ParseInt(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Success alone is not enough: from_chars reads "20x" as 20 and stops at the x, so the end
    // pointer has to reach the end of the text as well.
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
    return value;
}

// Reads straight to float, not by way of double, so the decimal is rounded once and its bits can
// be compared with a solved float. As in ParseInt, leftover characters fail the test.
float ParseFloat(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
    return value;
}

// The order here must be that of kHeader from px to ky, because RowMatchesSolve pairs entry i with
// column 3 + i.
std::array<float, kFloatColumns> FloatsOf(const LinkageState& s) {
    return {s.crankPin.x,     s.crankPin.y,     s.couplerAngle,  s.rockerEnd.x,   s.rockerEnd.y,
            s.couplerPoint.x, s.couplerPoint.y, s.followerAngle, s.followerTip.x, s.followerTip.y};
}

// Compares the fields of one output row, as text, with a fresh solve for the same inputs.
::testing::AssertionResult RowMatchesSolve(const std::vector<std::string_view>& fields, int angle,
                                           int len1, int len2) {
    // Comes before any indexing, since the code below reads fields up to index 12.
    if (fields.size() != 3 + kFloatColumns) {
        return ::testing::AssertionFailure() << fields.size() << " fields";
    }
    // The inputs are checked before the floats, so a row that is out of order is reported as the
    // wrong row and not as a wrong solve.
    if (ParseInt(fields[0]) != angle || ParseInt(fields[1]) != len1 ||
        ParseInt(fields[2]) != len2) {
        return ::testing::AssertionFailure()
               << "inputs " << fields[0] << "," << fields[1] << "," << fields[2] << " where "
               << angle << "," << len1 << "," << len2 << " belong";
    }
    LinkageState s;
    SolveLinkage(angle, static_cast<float>(len1), static_cast<float>(len2), s);
    const auto expected = FloatsOf(s);
    for (std::size_t i = 0; i < kFloatColumns; ++i) {
        const float read = ParseFloat(fields[3 + i]);
        // Comparing bits is stricter than ==: it tells 0 from -0, and it lets a NaN match the same
        // NaN, which == would refuse.
        if (std::bit_cast<std::uint32_t>(read) != std::bit_cast<std::uint32_t>(expected[i])) {
            // The column number counts from zero over the whole row, so i = 0 is reported as
            // column 3, which is px.
            return ::testing::AssertionFailure()
                   << "at " << angle << "," << len1 << "," << len2 << " column " << 3 + i
                   << " reads " << fields[3 + i] << ", solve gives " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(VeltoPose, SinglePosePrintsTheHeaderAndOneRowEqualToTheSolve) {
    const ProcessResult r = runProcess(kPose, {"207", "10", "20"});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
    // The lines are views into r.out, so r has to stay alive and unchanged while they are in use.
    const auto lines = Lines(r.out);
    // An ASSERT and not an EXPECT, because lines[1] is read below and would be out of bounds if
    // only the header had come.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_TRUE(RowMatchesSolve(Split(lines[1], ','), 207, 10, 20));
}

TEST(VeltoPose, AllPrintsEveryInputInOrderAndEachRowEqualsTheSolveBitForBit) {
    const ProcessResult r = runProcess(kPose, {"--all"});
    ASSERT_TRUE(r.exited);
    ASSERT_EQ(r.exitStatus, 0);
    const auto lines = Lines(r.out);
    // One header, then 6 values of len2 times 10 of len1 times 721 angles, which is 43260. The
    // loops below index without further checks because this has stopped the test on any other
    // count.
    ASSERT_EQ(lines.size(), 1u + 43260u);
    EXPECT_EQ(lines[0], kHeader);
    std::size_t row = 1;
    for (int len2 = 20; len2 <= 25; ++len2) {
        for (int len1 = 1; len1 <= 10; ++len1) {
            for (int angle = 0; angle <= 720; ++angle) {
                // Stops at the first bad row; a shifted row would otherwise produce tens of
                // thousands of failures.
                ASSERT_TRUE(RowMatchesSolve(Split(lines[row++], ','), angle, len1, len2));
            }
        }
    }
}

TEST(VeltoPose, SweepPrintsAnglesZeroToSevenTwentyForItsLengths) {
    const ProcessResult r = runProcess(kPose, {"--sweep", "3", "24"});
    ASSERT_EQ(r.exitStatus, 0);
    const auto lines = Lines(r.out);
    // Angles 0 to 720 with both ends included make 721 rows, plus the header.
    ASSERT_EQ(lines.size(), 1u + 721u);
    for (int angle = 0; angle <= 720; ++angle) {
        ASSERT_TRUE(RowMatchesSolve(Split(lines[1 + angle], ','), angle, 3, 24));
    }
}

// Significant digits of a decimal: leading and trailing zeros, sign, point and exponent aside.
std::size_t SignificantDigits(std::string_view text) {
    // Exponent digits say nothing about precision, so "1.25e-05" is cut to "1.25". Without an
    // exponent find_first_of gives npos and the whole text is kept.
    text = text.substr(0, text.find_first_of("eE"));
    std::string digits;
    for (const char c : text) {
        // A zero is dropped only while no other digit has been kept: "0.00120" collects "120", and
        // the zero inside "1.05" stays.
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) {
            digits += c;
        }
    }
    // The index of the last nonzero digit plus one is the count: "120" gives 1 + 1 = 2. If the
    // number is zero, digits is empty, the search gives npos, and adding one wraps round to 0.
    return digits.find_last_not_of('0') + 1;
}

// Shortest: with one significant digit fewer, no decimal reads back to the same float.
TEST(VeltoPose, FloatsAreTheShortestTextThatReadsBackToTheSameFloat) {
    const ProcessResult r = runProcess(kPose, {"--sweep", "10", "20"});
    ASSERT_EQ(r.exitStatus, 0);
    const auto lines = Lines(r.out);
    // Starts at 1 to pass over the header, as the field loop starts at 3 to pass over the integer
    // inputs.
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const auto fields = Split(lines[row], ',');
        for (std::size_t i = 3; i < fields.size(); ++i) {
            const float value = ParseFloat(fields[i]);
            const std::size_t digits = SignificantDigits(fields[i]);
            // Zero or one digit cannot be shortened. Going on would also ask for a precision of 0,
            // which to_chars treats as 1, so a one-digit number would be compared with itself and
            // fail.
            if (digits <= 1) {
                continue;
            }
            char buffer[32];
            // Rounds the value to one significant digit fewer than was printed: 12.34 has four, so
            // it is tried as 12.3. If that read back to the same bits, the fourth digit would have
            // been needless.
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                           std::chars_format::general, static_cast<int>(digits) - 1)
                                 .ptr;
            const std::string_view shorter(buffer, static_cast<std::size_t>(end - buffer));
            ASSERT_NE(std::bit_cast<std::uint32_t>(ParseFloat(shorter)),
                      std::bit_cast<std::uint32_t>(value))
                << fields[i] << " could have been " << shorter;
        }
    }
}

// A JSON command line paired with the CSV command line for the same poses. Both runs must cover
// the same rows in the same order, and objects is the row count without the header.
struct JsonCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> csvArgs;
    std::size_t objects;
};

// Read by QJsonDocument for the values; each object's line is also held against the CSV row's
// text, which shows the keys in the header's order and every number written as in the CSV.
TEST(VeltoPose, JsonIsOneWellFormedArrayOfTheCsvRowsKeyedByTheHeader) {
    // The rows put --json before the operands, after them and after another option, so its
    // position is covered along with the sizes 1, 721 and 43260.
    const JsonCase kCases[] = {
        {"Single", {"--json", "90", "5", "20"}, {"90", "5", "20"}, 1},
        {"JsonAfterTheLengths", {"--sweep", "10", "25", "--json"}, {"--sweep", "10", "25"}, 721},
        {"All", {"--all", "--json"}, {"--all"}, 43260},
    };
    const auto keys = Split(kHeader, ',');
    for (const JsonCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const ProcessResult json = runProcess(kPose, c.args);
        const ProcessResult csv = runProcess(kPose, c.csvArgs);
        ASSERT_EQ(json.exitStatus, 0);
        EXPECT_EQ(json.err, "");
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(
            QByteArray(json.out.data(), static_cast<qsizetype>(json.out.size())), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        ASSERT_TRUE(doc.isArray());
        const QJsonArray array = doc.array();
        // Checked before the loop, which indexes the array up to c.objects.
        ASSERT_EQ(static_cast<std::size_t>(array.size()), c.objects);
        const auto rows = Lines(csv.out);
        ASSERT_EQ(rows.size(), 1 + c.objects);
        const auto lines = Lines(json.out);
        // The brackets stand on lines of their own around one line per object, so a single pose
        // gives three lines.
        ASSERT_EQ(lines.size(), 2 + c.objects);
        EXPECT_EQ(lines.front(), "[");
        EXPECT_EQ(lines.back(), "]");
        for (std::size_t i = 0; i < c.objects; ++i) {
            ASSERT_TRUE(array[static_cast<qsizetype>(i)].isObject());
            const QJsonObject object = array[static_cast<qsizetype>(i)].toObject();
            // Together with the lookup of each key below, an equal count shows that the object has
            // these keys and no others.
            ASSERT_EQ(static_cast<std::size_t>(object.size()), keys.size());
            const auto fields = Split(rows[1 + i], ',');
            std::string expectedLine = "{";
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const QJsonValue value = object.value(QString::fromUtf8(keys[k]));
                ASSERT_TRUE(value.isDouble()) << "object " << i << " key " << keys[k];
                // QJsonValue holds a double, so it is narrowed to float before its bits are
                // compared with the CSV field. The three integer inputs go the same way, being
                // small enough for a float to hold exactly.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(value.toDouble())),
                          std::bit_cast<std::uint32_t>(ParseFloat(fields[k])))
                    << "object " << i << " key " << keys[k];
                // Rebuilds the line piece by piece from the CSV text, for example
                // {"angle":90,"len1":5 and so on. Comparing text is what checks key order, since
                // QJsonObject does not keep the order of the source.
                expectedLine += (k == 0 ? "\"" : ",\"") + std::string(keys[k]) + "\":";
                expectedLine += fields[k];
            }
            // Each object but the last is followed by a comma, so with a single object the line
            // ends in a bare brace.
            expectedLine += i + 1 < c.objects ? "}," : "}";
            // The 1 steps over the opening bracket line, as it steps over the header in rows.
            ASSERT_EQ(lines[1 + i], expectedLine) << "object " << i;
        }
    }
}

// Help has to win over the rest of the command line, whether that is a complete valid pose or an
// unknown option that would fail by itself.
TEST(VeltoPose, HelpPrintsUsageOnStdoutAndSucceeds) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"90", "5", "20", "--help"}, {"--bogus", "--help"}}) {
        SCOPED_TRACE(args.front());
        const ProcessResult r = runProcess(kPose, args);
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(r.out.starts_with("usage: velto-pose")) << r.out;
    }
}

TEST(VeltoPose, VersionPrintsTheProjectsVersion) {
    const ProcessResult r = runProcess(kPose, {"--version"});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
    // The macro must expand to a string literal, as it is joined to its neighbours at compile
    // time. Equality on the whole output rules out any extra text.
    EXPECT_EQ(r.out, "velto-pose " VELTO_PROJECT_VERSION "\n");
}

// One faulty command line and what its message must contain. The name becomes part of the test's
// name, so it must be unique and made of letters and digits. Since never has a default, rows may
// leave it out.
struct BadInput {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string_view> mentions;  // what the message must name
    std::vector<std::string_view> never{};   // what it must not say
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadInput. Failures then show the case name where they would otherwise dump the object's bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

// Only args have {dir} filled in, so mentions give just the tail of such a path, like
// "/missing/x.svg". Most rows change one thing in a valid command such as 90 5 20. HugeLen2 is
// 2^64 + 20, which would wrap to the valid length 20 in 64 bits. SizeTwice repeats an acceptable
// size, so that the repetition is the only fault. Control and non-ASCII bytes are expected back as
// \x escapes, which also keeps a newline in an argument from breaking the one-line message.
const BadInput kBadInputs[] = {
    {"VersionWithOperands", {"--version", "90"}, {"--version"}},
    {"VersionAsJson", {"--version", "--json"}, {"--json", "--version"}},
    {"NoArguments", {}, {"ANGLE", "0 to 720"}},
    {"AngleNotANumber", {"abc", "5", "20"}, {"ANGLE", "0 to 720", "\"abc\""}},
    {"Len1Fraction", {"90", "5.5", "20"}, {"LEN1", "1 to 10", "\"5.5\""}},
    {"AngleBelowRange", {"-1", "5", "20"}, {"ANGLE", "0 to 720"}},
    {"AngleAboveRange", {"721", "5", "20"}, {"ANGLE", "0 to 720"}},
    {"Len1BelowRange", {"90", "0", "20"}, {"LEN1", "1 to 10"}},
    {"Len1AboveRange", {"90", "11", "20"}, {"LEN1", "1 to 10"}},
    {"Len2BelowRange", {"90", "5", "19"}, {"LEN2", "20 to 25"}},
    {"Len2AboveRange", {"90", "5", "26"}, {"LEN2", "20 to 25"}},
    {"SweepLen1AboveRange", {"--sweep", "11", "20"}, {"LEN1", "1 to 10"}},
    {"SweepAngleGivenInsteadOfLengths",
     {"--sweep", "90", "5", "20"},
     {"LEN1", "1 to 10", "--sweep takes LEN1 LEN2", "not the 3 operands \"90\" \"5\" \"20\""}},
    {"MissingLen2", {"90", "5"}, {"LEN2", "20 to 25"}},
    {"SweepMissingLen2", {"--sweep", "5"}, {"LEN2", "20 to 25"}},
    {"ExtraArgument", {"90", "5", "20", "7"}, {"\"7\"", "a pose takes ANGLE LEN1 LEN2"}},
    {"AllTakesNoArguments", {"--all", "5"}, {"\"5\"", "--all takes no operands"}},
    {"UnknownOption",
     {"--bogus"},
     {"\"--bogus\"",
      "--sweep, --all, --report, --png, --svg, --gif, --size, --speed, --trace, --labels, --json, "
      "--help"}},
    {"UnknownShortOption", {"-x", "5", "20"}, {"\"-x\""}},
    // An option is matched by its whole name. A fault in an option's value is told before an
    // unknown option, and an unknown option before a rule on how options go together.
    {"ShortOptionsDoNotCombine", {"-hx", "90", "5", "20"}, {"unknown option \"-hx\""}},
    {"ThreeDashes", {"---x", "--all", "--trace"}, {"unknown option \"---x\""}},
    {"NoValueAfterAnEqualsSign", {"--png=a.png", "90", "5", "20"}, {"unknown option \"--png=a"}},
    {"FirstFaultIsTheOneTold", {"--svg", "--json", "-x"}, {"--svg needs a FILE", "\"--json\""}},
    {"OptionEndMarkerThenAnOption", {"--", "--sweep", "5", "20"}, {"ANGLE", "\"--sweep\""}},
    {"CommandsTogether", {"--sweep", "--all"}, {"--all", "--sweep"}},
    {"EmptyString", {"", "5", "20"}, {"ANGLE", "0 to 720", "\"\""}},
    {"LeadingPlus", {"+5", "5", "20"}, {"ANGLE", "\"+5\""}},
    {"LeadingSpace", {" 5", "5", "20"}, {"ANGLE", "\" 5\""}},
    {"TrailingSpace", {"90", "5", "20 "}, {"LEN2", "\"20 \""}},
    {"Hexadecimal", {"0x10", "5", "20"}, {"ANGLE", "\"0x10\""}},
    {"Exponent", {"9e1", "5", "20"}, {"ANGLE", "\"9e1\""}},
    {"Brackets", {"[90]", "5", "20"}, {"ANGLE", "\"[90]\""}},
    {"MinusZero", {"-0", "5", "20"}, {"ANGLE", "\"-0\""}},
    {"HugeNumber", {"99999999999999999999", "5", "20"}, {"ANGLE", "0 to 720"}},
    {"HugeLen2", {"90", "5", "18446744073709551636"}, {"LEN2", "20 to 25"}},
    {"NewlineInArgument", {"5\n", "5", "20"}, {"ANGLE", "\"5\\x0a\""}},
    {"NonAsciiArgument", {"\xc2\xbd", "5", "20"}, {"ANGLE", "\"\\xc2\\xbd\""}},
    // Pictures and the report. {dir} is an empty directory that must stay empty.
    {"SizeZeroWide",
     {"--png", "{dir}/p.png", "--size", "0x10", "90", "5", "20"},
     {"--size", "WxH", "16 to 8192", "\"0x10\""}},
    {"SizeOneNumber", {"--png", "{dir}/p.png", "--size", "10", "90", "5", "20"}, {"\"10\""}},
    {"SizeOnlyX", {"--png", "{dir}/p.png", "--size", "x", "90", "5", "20"}, {"\"x\""}},
    {"SizeNoHeight", {"--png", "{dir}/p.png", "--size", "10x", "90", "5", "20"}, {"\"10x\""}},
    {"SizeNegative", {"--png", "{dir}/p.png", "--size", "-5x5", "90", "5", "20"}, {"\"-5x5\""}},
    {"SizeTooWide",
     {"--svg", "{dir}/p.svg", "--size", "99999x5", "90", "5", "20"},
     {"16 to 8192", "\"99999x5\""}},
    {"SizeBelowSixteen",
     {"--png", "{dir}/p.png", "--size", "15x100", "90", "5", "20"},
     {"\"15x100\""}},
    {"SizeAboveLimit",
     {"--png", "{dir}/p.png", "--size", "100x8193", "90", "5", "20"},
     {"\"100x8193\""}},
    {"SizeThreeNumbers",
     {"--png", "{dir}/p.png", "--size", "10x10x10", "90", "5", "20"},
     {"\"10x10x10\""}},
    {"SizeCapitalX",
     {"--png", "{dir}/p.png", "--size", "100X100", "90", "5", "20"},
     {"\"100X100\""}},
    {"SizeMissing", {"--png", "{dir}/p.png", "90", "5", "20", "--size"}, {"--size needs a WxH"}},
    {"SizeTwice",
     {"--png", "{dir}/p.png", "--size", "99x99", "--size", "99x99", "90", "5", "20"},
     {"--size given twice"}},
    {"SizeWithoutPicture",
     {"--size", "100x100", "90", "5", "20"},
     {"--size needs --png, --svg or --gif"}},
    {"LabelsWithoutPicture",
     {"--labels", "90", "5", "20"},
     {"--labels needs --png, --svg or --gif"}},
    {"LabelsWithSweep",
     {"--sweep", "5", "20", "--labels"},
     {"--labels needs --png, --svg or --gif"}},
    {"TraceWithReport",
     {"--trace", "--report", "5", "20"},
     {"--trace needs --png, --svg or --gif"}},
    {"PngMissingFile", {"90", "5", "20", "--png"}, {"--png needs a FILE"}},
    {"PngFileLooksLikeAnOption",
     {"--png", "--trace", "90", "5", "20"},
     {"--png needs a FILE", "\"--trace\""}},
    {"SvgEmptyFile", {"--svg", "", "90", "5", "20"}, {"--svg needs a FILE", "\"\""}},
    {"PngTwice",
     {"--png", "{dir}/a.png", "--png", "{dir}/b.png", "90", "5", "20"},
     {"--png given twice"}},
    {"JsonWithPicture",
     {"--json", "--png", "{dir}/p.png", "90", "5", "20"},
     {"--json cannot be combined with --png"}},
    {"PictureWithReport",
     {"--svg", "{dir}/p.svg", "--report", "5", "20"},
     {"--report cannot be combined with --svg"}},
    {"PictureMissingAngle",
     {"--png", "{dir}/p.png", "5", "20"},
     {"LEN1", "1 to 10", "\"20\"", "--png takes ANGLE LEN1 LEN2", "[--svg FILE]"}},
    {"SvgMissingAngle", {"--svg", "{dir}/p.svg", "5", "20"}, {"--svg takes ANGLE LEN1 LEN2"}},
    {"PictureAngleAboveRange", {"--png", "{dir}/p.png", "721", "5", "20"}, {"ANGLE", "0 to 720"}},
    {"ReportGivenAnAngle",
     {"--report", "90", "5", "20"},
     {"LEN1", "1 to 10", "\"90\"", "--report takes LEN1 LEN2"}},
    {"ReportMissingLen2", {"--report", "5"}, {"LEN2", "20 to 25", "--report LEN1 LEN2"}},
    {"ReportWithSweep", {"--report", "--sweep", "5", "20"}, {"--sweep", "--report"}},
    // Files that cannot be written: the run gets that far, and nothing is left behind.
    {"PngInAMissingDirectory",
     {"--png", "/nonexistent/dir/x.png", "90", "5", "20"},
     {"cannot write", "\"/nonexistent/dir/x.png\"", "No such file or directory"}},
    {"SvgInAMissingDirectory",
     {"--svg", "{dir}/missing/x.svg", "90", "5", "20"},
     {"cannot write", "/missing/x.svg\"", "No such file or directory"}},
    {"PngOntoADirectory",
     {"--png", "{dir}", "90", "5", "20"},
     {"cannot write", "it is a directory"}},
    {"SvgNamedWithATrailingSlash",
     {"--svg", "{dir}/x.svg/", "90", "5", "20"},
     {"cannot write", "cannot end in /"}},
    {"PngUnderAFile",
     {"--png", "/dev/null/x.png", "--trace", "90", "5", "20"},
     {"cannot write", "\"/dev/null/x.png\"", "Not a directory"}},
    {"SameFileForBoth",
     {"--png", "{dir}/a", "--svg", "{dir}/a", "90", "5", "20"},
     {"--png and --svg name the same FILE", "/a\""}},
    // The system's reason for the file itself: as root /proc/version opens but takes no bytes,
    // as another user it does not open; its directory takes no temporary file either way.
    {"PngOntoAFileTheSystemRefuses",
     {"--png", "/proc/version", "90", "5", "20"},
     {"cannot write \"/proc/version\": "},
     {"No such file or directory"}},
    {"SvgWithAPngTheSystemRefusesWritesNeither",
     {"--svg", "{dir}/new.svg", "--png", "/proc/version", "--trace", "90", "5", "20"},
     {"cannot write \"/proc/version\": "},
     {"No such file or directory", "new.svg"}},
    {"GoodPngWithBadSvgWritesNeither",
     {"--png", "{dir}/good.png", "--svg", "/nonexistent/x.svg", "90", "5", "20"},
     {"cannot write", "\"/nonexistent/x.svg\""}},
    {"BadPngWithGoodSvgWritesNeither",
     {"--svg", "{dir}/good.svg", "--png", "{dir}/no/x.png", "90", "5", "20"},
     {"cannot write", "/no/x.png\""}},
    // The animation: its Speed, its operands and its FILE.
    {"SpeedBelowRange",
     {"--gif", "{dir}/m.gif", "--speed", "9", "5", "20"},
     {"--speed", "10 to 300", "\"9\""}},
    {"SpeedAboveRange",
     {"--gif", "{dir}/m.gif", "--speed", "301", "5", "20"},
     {"--speed", "10 to 300", "\"301\""}},
    {"SpeedNotANumber",
     {"--gif", "{dir}/m.gif", "--speed", "fast", "5", "20"},
     {"--speed", "\"fast\""}},
    {"SpeedMissing", {"--gif", "{dir}/m.gif", "5", "20", "--speed"}, {"--speed needs an S"}},
    {"SpeedTwice",
     {"--gif", "{dir}/m.gif", "--speed", "30", "--speed", "60", "5", "20"},
     {"--speed given twice"}},
    {"SpeedWithoutGif",
     {"--png", "{dir}/p.png", "--speed", "30", "90", "5", "20"},
     {"--speed needs --gif"}},
    {"GifLen1AboveRange", {"--gif", "{dir}/m.gif", "11", "20"}, {"LEN1", "1 to 10", "\"11\""}},
    {"GifLen2BelowRange", {"--gif", "{dir}/m.gif", "5", "19"}, {"LEN2", "20 to 25", "\"19\""}},
    {"GifGivenAnAngle",
     {"--gif", "{dir}/m.gif", "90", "5", "20"},
     {"LEN1", "1 to 10", "\"90\"", "--gif takes LEN1 LEN2", "not the 3 operands"},
     {"must be"}},
    {"GifMissingLen2", {"--gif", "{dir}/m.gif", "5"}, {"LEN2", "20 to 25", "LEN1 LEN2"}},
    {"GifMissingFile", {"5", "20", "--gif"}, {"--gif needs a FILE"}},
    {"GifTwice",
     {"--gif", "{dir}/a.gif", "--gif", "{dir}/b.gif", "5", "20"},
     {"--gif given twice"}},
    {"GifSizeTooSmall",
     {"--gif", "{dir}/m.gif", "--size", "15x100", "5", "20"},
     {"--size", "\"15x100\""}},
    {"JsonWithGif",
     {"--json", "--gif", "{dir}/m.gif", "5", "20"},
     {"--json cannot be combined with --gif"}},
    {"GifAndPngOfOneFile",
     {"--png", "{dir}/a", "--gif", "{dir}/a", "90", "5", "20"},
     {"--gif cannot be combined with --png"}},
    {"GifInAMissingDirectory",
     {"--gif", "/nonexistent/dir/m.gif", "5", "20"},
     {"cannot write", "\"/nonexistent/dir/m.gif\"", "No such file or directory"}},
    {"GifOntoADirectory", {"--gif", "{dir}", "5", "20"}, {"cannot write", "it is a directory"}},
    {"GifUnderAFile",
     {"--gif", "/dev/null/m.gif", "--trace", "5", "20"},
     {"cannot write", "\"/dev/null/m.gif\"", "Not a directory"}},
};

// Holds no state of its own; it only ties the BadInput parameter to the test below.
class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// Puts the test's empty directory where an argument says {dir}.
std::vector<std::string> WithDirectory(std::vector<std::string> args, const std::string& dir) {
    // Works on a copy of the arguments, so the shared table keeps its {dir} marks.
    for (std::string& arg : args) {
        const std::size_t at = arg.find("{dir}");
        if (at != std::string::npos) {
            // 5 is the length of "{dir}". Only the first mark in an argument is replaced, which is
            // enough as no row has two in one argument.
            arg.replace(at, 5, dir);
        }
    }
    return args;
}

TEST_P(BadInputTest, PrintsOneLineNamingTheArgumentExitsTwoAndLeavesNoFile) {
    const BadInput& c = GetParam();
    // Made anew for each row, so whatever is found in it after the run was left by that run.
    const TempDir dir;
    const ProcessResult r = runProcess(kPose, WithDirectory(c.args, dir.path()));
    // Stands before the ASSERT on exited, so leftover files are reported even when the program
    // died from a signal. Temporary files count too, not just the named FILE.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("velto-pose: ")) << r.err;
    EXPECT_TRUE(r.err.ends_with('\n')) << r.err;
    // The first newline must also be the last character. Empty output would pass here, because
    // size() - 1 wraps to npos, but the two checks above have already failed it.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line: " << r.err;
    // A usage error says where to look; a FILE that cannot be written is no usage error.
    if (r.err.find("cannot write") == std::string::npos) {
        EXPECT_TRUE(r.err.ends_with(". Try 'velto-pose --help'.\n")) << r.err;
    }
    for (const std::string_view word : c.mentions) {
        // Plain substring search: the order of the words and the text between them are left open.
        EXPECT_NE(r.err.find(word), std::string::npos) << r.err << " does not name " << word;
    }
    for (const std::string_view word : c.never) {
        EXPECT_EQ(r.err.find(word), std::string::npos) << r.err << " says " << word;
    }
}

// Makes one test per table row, named after it, so that a single case can be picked with a filter,
// for example one ending in /SizeTwice.
INSTANTIATE_TEST_SUITE_P(VeltoPose, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// Each output is larger than a pipe holds (64 KiB), so that the reader is gone before it is
// written whole: --png at 4000x4000 traced is about 99 kB, --gif about 860 kB.
TEST(VeltoPose, ClosedPipeEndsTheRunQuietlyWithAFailureStatus) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--all"},
             {"--all", "--json"},
             {"--svg", "-", "--trace", "90", "5", "20"},
             {"--png", "-", "--size", "4000x4000", "--trace", "90", "5", "20"},
             {"--gif", "-", "5", "20"}}) {
        // Labels the run with its second argument where there is one. For {"--all"} the index is 1
        // % 1 = 0, which keeps it inside the one-element list.
        SCOPED_TRACE(args[1 % args.size()]);
        const ProcessResult r = runProcessReadingOneLine(kPose, args);
        EXPECT_FALSE(r.out.empty());
        // A write to a closed pipe raises SIGPIPE, which by default kills the process, so a normal
        // exit shows that the program deals with the failed write itself.
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
        // Status 1 keeps a lost reader apart from the 2 of a faulty command line, and the empty
        // error output makes it differ from the full device below.
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.err, "");
    }
}

// A full disk is no reader going away: one line says so, with the same status for a picture
// as for text.
TEST(VeltoPose, FullDeviceEndsTheRunWithOneLineAndStatusOne) {
    // Only opens and closes the device, which succeeds where it exists since nothing is written.
    // Systems without it skip the test and do not fail it.
    if (std::FILE* probe = std::fopen("/dev/full", "w")) {
        std::fclose(probe);
    } else {
        GTEST_SKIP() << "no /dev/full here";
    }
    // Short outputs matter as much as long ones: text that fits in a stream's buffer may meet the
    // error only at the last flush, while --all meets it partway through.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"90", "5", "20"},
                                               {"--all"},
                                               {"--all", "--json"},
                                               {"--help"},
                                               {"--png", "-", "90", "5", "20"},
                                               {"--svg", "-", "--labels", "90", "5", "20"},
                                               {"--gif", "-", "--size", "64x40", "5", "20"}}) {
        SCOPED_TRACE(args.front());
        const ProcessResult r = runProcessWritingTo(kPose, args, "/dev/full");
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_EQ(r.exitStatus, 1);
        // The exact text proves a single message even when many writes could fail, and its ending
        // is the system's wording for ENOSPC.
        EXPECT_EQ(r.err, "velto-pose: cannot write standard output: No space left on device\n");
    }
}

}  // namespace
