#pragma once

#include <span>
#include <string>
#include <string_view>

/// What velto-pose was asked to do.
enum class PoseCommand {
    help,    ///< Print the usage text.
    single,  ///< One pose: ANGLE LEN1 LEN2.
    sweep,   ///< Angles 0 to 720 for one LEN1 LEN2.
    all,     ///< Every input the sliders allow.
};

/// How the poses are written.
enum class PoseFormat {
    csv,   ///< A header line, then one comma-separated row per pose.
    json,  ///< One array of objects with the CSV header's keys.
};

/// A whole-number argument and the closed range the matching slider allows.
struct ArgumentRange {
    std::string_view name;  ///< As the usage text spells it: "ANGLE".
    int min;                ///< Least allowed value.
    int max;                ///< Greatest allowed value.
};

/// The crank angle in whole degrees, two turns.
inline constexpr ArgumentRange kAngleArgument{"ANGLE", 0, 720};
/// The crank length, the "Len 1" slider.
inline constexpr ArgumentRange kLen1Argument{"LEN1", 1, 10};
/// The rocker length, the "Len 2" slider.
inline constexpr ArgumentRange kLen2Argument{"LEN2", 20, 25};

/// A parsed, valid command line.
struct PoseOptions {
    PoseCommand command = PoseCommand::single;
    PoseFormat format = PoseFormat::csv;
    int angle = 0;  ///< Used by single.
    int len1 = 0;   ///< Used by single and sweep.
    int len2 = 0;   ///< Used by single and sweep.
};

/// The outcome of parseArguments: options, or one line of error text.
struct ParseResult {
    PoseOptions options;  ///< Meaningful only when error is empty.
    std::string error;    ///< Empty on success; otherwise "velto-pose: ...", without newline.
};

/// Parses the arguments that follow the program name; never throws for any input bytes.
ParseResult parseArguments(std::span<const std::string_view> args);

/// The text --help prints, ending in a newline.
std::string_view usageText();
