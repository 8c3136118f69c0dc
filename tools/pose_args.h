// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/animation.h"
#include "model/linkage.h"
#include "render/drawing_area.h"

/// What velto-pose was asked to do.
enum class PoseCommand {
    help,     ///< Print the usage text.
    version,  ///< Print the version from the program's version block.
    single,   ///< One pose: ANGLE LEN1 LEN2.
    sweep,    ///< Angles 0 to 720 for one LEN1 LEN2.
    all,      ///< Every input the sliders allow.
    picture,  ///< One pose drawn as the window draws it, into --png and/or --svg files.
    motion,   ///< The poses from Angle 0 to 720 as an animated GIF, into --gif's file.
    report,   ///< Figures of the mechanism for one LEN1 LEN2, from a sweep of the solver.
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
inline constexpr ArgumentRange kAngleArgument{"ANGLE", kAnglePositionMin, kAnglePositionMax};
/// The crank length, the "Len 1" slider.
inline constexpr ArgumentRange kLen1Argument{"LEN1", static_cast<int>(kCrankLengthMin),
                                             static_cast<int>(kCrankLengthMax)};
/// The rocker length, the "Len 2" slider.
inline constexpr ArgumentRange kLen2Argument{"LEN2", static_cast<int>(kRockerLengthMin),
                                             static_cast<int>(kRockerLengthMax)};
/// One turn of the crank, each whole degree once: what --report sweeps and --trace draws.
/// The slider's second turn, 360 to 720, repeats it 0.000185 rad short per turn.
inline constexpr ArgumentRange kTurnAngles{"ANGLE", 0, 359};

/// Either side of a picture, in device pixels.
inline constexpr ArgumentRange kPictureSideArgument{"WxH", 16, 8192};

static_assert(kDefaultPictureWidth >= kPictureSideArgument.min &&
              kDefaultPictureWidth <= kPictureSideArgument.max &&
              kDefaultPictureHeight >= kPictureSideArgument.min &&
              kDefaultPictureHeight <= kPictureSideArgument.max);

/// The Speed of an animation, the window's Speed slider: from the least at which the tick
/// still advances the crank (one whole degree) to the slider's maximum, 30 degrees a frame.
inline constexpr ArgumentRange kSpeedArgument{"--speed", kSpeedDivisor, kSpeedPositionMax};
/// The Speed without --speed, the Speed slider's starting position: 3 degrees a frame.
inline constexpr int kDefaultMotionSpeed = kSpeedPositionStart;

/// A parsed, valid command line.
struct PoseOptions {
    PoseCommand command = PoseCommand::single;
    PoseFormat format = PoseFormat::csv;
    int angle = 0;                       ///< Used by single and picture.
    int len1 = 0;                        ///< Used by every command but help, version, all.
    int len2 = 0;                        ///< Used by every command but help, version, all.
    std::string pngPath{};               ///< picture: where the PNG goes; empty for none.
    std::string svgPath{};               ///< picture: where the SVG goes; empty for none.
    int width = kDefaultPictureWidth;    ///< picture and motion: device pixels.
    int height = kDefaultPictureHeight;  ///< picture and motion: device pixels.
    bool trace = false;                  ///< picture and motion: the curves of H and K under it.
    std::string gifPath{};               ///< motion: where the GIF goes.
    int speed = kDefaultMotionSpeed;     ///< motion: within kSpeedArgument.
    bool labels = false;                 ///< picture and motion: each point's letter beside it.
};

/// What every usage error ends with.
inline constexpr std::string_view kUsageHint = "Try 'velto-pose --help'.";

/// The outcome of parseArguments: options, or one line of error text.
struct ParseResult {
    PoseOptions options;  ///< Meaningful only when error is empty.
    std::string error;    ///< Empty on success; otherwise "velto-pose: ... Try 'velto-pose
                          ///< --help'.", one line without newline.
};

/// Parses the arguments that follow the program name (with CLI11); "--" ends the options.
/// Never throws for any input bytes, short of running out of memory.
ParseResult parseArguments(std::span<const std::string_view> args);

/// An argument inside double quotes, with quotes, backslashes and bytes outside printable
/// ASCII escaped, so that any argument fits in one line of a message.
std::string quoted(std::string_view text);

/// The text --help prints, ending in a newline.
std::string_view usageText();
