// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// libFuzzer target for velto-pose's command line: the input is split into arguments at NUL
// bytes and parsed. Any outcome but a valid option set or one line of "velto-pose: " error
// text, and any argument whose quoted form is not one printable line, stops the fuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tools/pose_args.h"

namespace {

// Splitting stops after this many arguments, and any input left beyond the 64th takes no part in
// the parse.
constexpr std::size_t kMaxArguments = 64;
constexpr std::string_view kErrorPrefix = "velto-pose: ";

// The abort is what reports a finding, so the first failed check ends the process and later ones
// do not run.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "pose_args_fuzz: %s\n", what);
    std::abort();
}

// An empty text passes. Tab, newline, DEL and bytes from 0x80 up fail, whether char is signed or
// not: 0x80 is then -128 or 128, and both lie outside the range.
bool OnePrintableLine(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

bool Within(int v, const ArgumentRange& range) {
    return v >= range.min && v <= range.max;
}

// Runs only on a parse that gave no error. Angle and lengths are checked just for the commands
// named here, but picture size and speed for every command, so those fields must be in range even
// where a command has no use for them.
void CheckOptions(const PoseOptions& o) {
    const bool usesAngle = o.command == PoseCommand::single || o.command == PoseCommand::picture;
    const bool usesLengths = usesAngle || o.command == PoseCommand::sweep ||
                             o.command == PoseCommand::report || o.command == PoseCommand::motion;
    if (usesAngle && !Within(o.angle, kAngleArgument)) Fail("ANGLE out of range accepted");
    if (usesLengths && !Within(o.len1, kLen1Argument)) Fail("LEN1 out of range accepted");
    if (usesLengths && !Within(o.len2, kLen2Argument)) Fail("LEN2 out of range accepted");
    if (!Within(o.width, kPictureSideArgument) || !Within(o.height, kPictureSideArgument)) {
        Fail("picture size out of range accepted");
    }
    if (o.command == PoseCommand::picture && o.pngPath.empty() && o.svgPath.empty()) {
        Fail("a picture with no file accepted");
    }
    if (o.command == PoseCommand::motion && o.gifPath.empty()) {
        Fail("an animation with no file accepted");
    }
    if (!Within(o.speed, kSpeedArgument)) {
        Fail("speed out of range accepted");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    std::size_t start = 0;
    // The <= gives a trailing NUL its empty last argument: "a" plus NUL has size 2 and yields "a",
    // then "" at start 2. Empty input likewise yields one empty argument.
    while (start <= input.size() && args.size() < kMaxArguments) {
        // With no NUL left, find returns npos, which min turns into the end of the input.
        const std::size_t end = std::min(input.find('\0', start), input.size());
        args.push_back(input.substr(start, end - start));
        start = end + 1;
    }

    const ParseResult result = parseArguments(args);
    if (result.error.empty()) {
        CheckOptions(result.options);
    } else {
        if (!result.error.starts_with(kErrorPrefix)) Fail("error text without its prefix");
        if (!OnePrintableLine(result.error)) Fail("error text is not one printable line");
    }
    // Quoting is checked on the raw arguments, whether the parse accepted them or not.
    for (const std::string_view arg : args) {
        if (!OnePrintableLine(quoted(arg))) Fail("a quoted argument is not one printable line");
    }
    return 0;
}
