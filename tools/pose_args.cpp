// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/pose_args.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "usage: velto-pose [--json] ANGLE LEN1 LEN2\n"
    "       velto-pose [--json] --sweep LEN1 LEN2\n"
    "       velto-pose [--json] --all\n"
    "       velto-pose [--json] --report LEN1 LEN2\n"
    "       velto-pose --png FILE [--svg FILE] [--size WxH] [--trace] [--labels]\n"
    "                  ANGLE LEN1 LEN2\n"
    "       velto-pose --svg FILE [--size WxH] [--trace] [--labels] ANGLE LEN1 LEN2\n"
    "       velto-pose --gif FILE [--size WxH] [--speed S] [--trace] [--labels]\n"
    "                  LEN1 LEN2\n"
    "       velto-pose --help\n"
    "       velto-pose --version\n"
    "The options of one form go together, in any order; options of two forms do not.\n"
    "\n"
    "Prints poses of the Velto linkage, solved as the program solves them; draws a pose\n"
    "or its motion as an animation, as the window draws them; reports figures of the\n"
    "mechanism.\n"
    "\n"
    "  ANGLE       crank angle, whole degrees from 0 to 720 (two turns)\n"
    "  LEN1        crank length, a whole number from 1 to 10\n"
    "  LEN2        rocker length, a whole number from 20 to 25\n"
    "  --sweep     every ANGLE from 0 to 720 for one LEN1 and LEN2\n"
    "  --all       every input: LEN2 20..25, then LEN1 1..10, then ANGLE 0..720\n"
    "  --report    the class of the four bars (Grashof), the swing of the rocker and of\n"
    "              the follower, the transmission angle (its worst distance from 90,\n"
    "              and a warning where it leaves 40 to 140) and the extent of the\n"
    "              coupler point's path, over one crank turn, ANGLE 0 to 359;\n"
    "              aligned text, or --json\n"
    "  --png FILE  draw the pose into a PNG image (no display needed)\n"
    "  --svg FILE  draw the pose into an SVG image; with --png, both are written\n"
    "  --gif FILE  draw the motion into an animated GIF: the poses the window shows\n"
    "              turning from ANGLE 0 to 720, 40 ms each, looping forever\n"
    "  --size WxH  picture size in pixels, each side from 16 to 8192 (default 680x420);\n"
    "              the drawing is the default picture scaled to fit and centred: its\n"
    "              scale, pens included, is the largest N/96 (N whole) at which\n"
    "              680x420 fits in WxH, so every pose is shown whole\n"
    "  --speed S   with --gif, the window's Speed from 10 to 300 (default 30): the\n"
    "              crank advances S / 10 whole degrees a frame\n"
    "  --trace     draw under the pose the paths of the coupler point H (blue) and of\n"
    "              the follower tip K (orange) over one crank turn, ANGLE 0 to 359\n"
    "  --labels    letter each joint and pivot beside it: O crank pivot, P crank pin,\n"
    "              G rocker joint, H coupler point, Q rocker pivot, T follower pivot,\n"
    "              K follower tip\n"
    "  --json      JSON instead of CSV (an array of objects), or of the report's text\n"
    "  --help      this text\n"
    "  --version   the version of the program, from its version block\n"
    "\n"
    "CSV columns: angle,len1,len2,px,py,theta,gx,gy,hx,hy,phi,kx,ky\n"
    "(crank pin P, coupler angle theta, rocker end G, coupler point H, follower\n"
    "angle phi, follower tip K; model units and radians; each float in the\n"
    "shortest form that reads back to the same single-precision value).\n"
    "\n"
#if defined(_WIN32)
    "A FILE of - is standard output. A FILE is replaced whole or not at all (through\n"
    "a temporary file beside it), a file with other hard links is written in place,\n"
    "a device such as NUL is written straight, and a folder or a read-only file is\n"
    "refused. A path may use \\ or /. -- ends the options.\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 bad arguments or a\n"
    "FILE that cannot be written. Ctrl+C or Ctrl+Break during a write leaves the old\n"
    "file as it was.\n";
#else
    "A FILE of - is standard output. A regular FILE is replaced whole or not at all\n"
    "(through a temporary file beside it, keeping its mode); a symlink's target is\n"
    "written, a file with hard links is written in place, a device, FIFO or socket\n"
    "is written straight. -- ends the options.\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 bad arguments or a\n"
    "FILE that cannot be written, 128 + the signal when ended by SIGINT, SIGTERM or\n"
    "SIGHUP.\n";
#endif

constexpr std::string_view kErrorPrefix = "velto-pose: ";

std::string_view synopsis(PoseCommand command) {
    switch (command) {
        case PoseCommand::sweep:
            return "velto-pose [--json] --sweep LEN1 LEN2";
        case PoseCommand::all:
            return "velto-pose [--json] --all";
        case PoseCommand::report:
            return "velto-pose [--json] --report LEN1 LEN2";
        case PoseCommand::picture:
            return "velto-pose --png FILE [--svg FILE] [--size WxH] [--trace] [--labels] ANGLE "
                   "LEN1 LEN2";
        case PoseCommand::motion:
            return "velto-pose --gif FILE [--size WxH] [--speed S] [--trace] [--labels] LEN1 LEN2";
        case PoseCommand::version:
            return "velto-pose --version";
        case PoseCommand::help:
        case PoseCommand::single:
            break;
    }
    return "velto-pose [--json] ANGLE LEN1 LEN2";
}

/// A whole-number operand and the option field it fills.
struct OperandSpec {
    ArgumentRange range;
    int PoseOptions::*field;
};

std::span<const OperandSpec> operandsOf(PoseCommand command) {
    static const std::array kSingle{OperandSpec{kAngleArgument, &PoseOptions::angle},
                                    OperandSpec{kLen1Argument, &PoseOptions::len1},
                                    OperandSpec{kLen2Argument, &PoseOptions::len2}};
    switch (command) {
        case PoseCommand::single:
        case PoseCommand::picture:
            return kSingle;
        case PoseCommand::sweep:
        case PoseCommand::report:
        case PoseCommand::motion:
            return std::span(kSingle).subspan(1);
        case PoseCommand::all:
        case PoseCommand::help:
        case PoseCommand::version:
            break;
    }
    return {};
}

std::string describe(const ArgumentRange& range) {
    return "a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

// Only plain decimal digits count: no sign, space, base prefix or fraction.
std::optional<int> parseWhole(std::string_view text, const ArgumentRange& range) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < range.min ||
        value > range.max) {
        return std::nullopt;
    }
    return value;
}

// "-5" is a number out of range, not an option.
bool looksLikeOption(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-' && (arg[1] < '0' || arg[1] > '9');
}

// "--gif takes LEN1 LEN2 (whole numbers from 1 to 10 and from 20 to 25), not the 3 operands
// "90" "5" "20" (usage: ...)": what the command takes, then what it was given.
std::string wrongOperandCount(const std::string& command, std::span<const OperandSpec> expected,
                              const std::vector<std::string>& given, PoseCommand poseCommand) {
    std::string message = command + " takes ";
    if (expected.empty()) {
        message += "no operands";
    } else {
        std::string ranges;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ArgumentRange& range = expected[i].range;
            message += (i == 0 ? "" : " ") + std::string(range.name);
            ranges += (i == 0                     ? ""
                       : i + 1 == expected.size() ? " and "
                                                  : ", ") +
                      std::string("from ") + std::to_string(range.min) + " to " +
                      std::to_string(range.max);
        }
        message += " (whole numbers " + ranges + ")";
    }
    if (given.empty()) {
        message += ", but none was given";
    } else {
        message += ", not the " + std::to_string(given.size()) +
                   (given.size() == 1 ? " operand" : " operands");
        for (const std::string& operand : given) {
            message += " " + ::quoted(operand);
        }
    }
    return message + " (usage: " + std::string(synopsis(poseCommand)) + ")";
}

ParseResult failure(const std::string& message) {
    return {PoseOptions{}, std::string(kErrorPrefix) + message + ". " + std::string(kUsageHint)};
}

// WxH: two plain whole numbers joined by a lower-case x, each within kPictureSideArgument.
std::optional<std::pair<int, int>> parseSize(std::string_view value) {
    const std::size_t x = value.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = parseWhole(value.substr(0, x), kPictureSideArgument);
    const std::optional<int> height = parseWhole(value.substr(x + 1), kPictureSideArgument);
    if (!width || !height) {
        return std::nullopt;
    }
    return std::pair{*width, *height};
}

// The validators below give the words that follow the option's name in the message.

// FILE is taken as given, but an empty one or one that looks like an option is a slip
// ("--png --trace"), not a name; "./-x.png" still reaches such a file, and "-" is standard
// output.
std::string checkFile(const std::string& value) {
    return value.empty() || looksLikeOption(value) ? "needs a FILE, not " + ::quoted(value) : "";
}

std::string checkSize(const std::string& value) {
    return parseSize(value)
               ? ""
               : "must be WxH, two whole numbers from " + std::to_string(kPictureSideArgument.min) +
                     " to " + std::to_string(kPictureSideArgument.max) + " joined by x, not " +
                     ::quoted(value);
}

// CLI11 would read "+30" as 30 and "030" as octal; the Speed is handed on in plain decimal.
std::string speedInDecimal(const std::string& value) {
    const std::optional<int> speed = parseWhole(value, kSpeedArgument);
    if (!speed) {
        throw CLI::ValidationError("must be " + describe(kSpeedArgument) + ", not " +
                                   ::quoted(value));
    }
    return std::to_string(*speed);
}

// Of several faults the one told is, in this order: --help aside, an option joined to a value
// by "=", then a fault in an option's value (as CLI11 meets them), an unknown option, a value
// given twice, the rules on which options go together, and last the operands.
ParseResult parseCommandLine(std::span<const std::string_view> args) {
    // Options end at the first "--"; --help or -h anywhere before it wins over everything else.
    const std::span<const std::string_view> optionArgs(args.begin(), std::ranges::find(args, "--"));
    if (std::ranges::any_of(optionArgs,
                            [](std::string_view a) { return a == "--help" || a == "-h"; })) {
        return {PoseOptions{.command = PoseCommand::help}, {}};
    }

    PoseOptions options;
    CLI::App app;
    app.set_help_flag();
    // Operands and unknown options stay in remaining(), in order, to be judged below.
    app.allow_extras();
    // A repeated value is refused below in this program's words.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    CLI::Option* sweep = app.add_flag("--sweep");
    CLI::Option* all = app.add_flag("--all");
    CLI::Option* report = app.add_flag("--report");
    CLI::Option* png =
        app.add_option("--png", options.pngPath)->type_name("FILE")->check(checkFile);
    CLI::Option* svg =
        app.add_option("--svg", options.svgPath)->type_name("FILE")->check(checkFile);
    CLI::Option* gif =
        app.add_option("--gif", options.gifPath)->type_name("FILE")->check(checkFile);
    CLI::Option* size = app.add_option_function<std::string>(
                               "--size",
                               [&options](const std::string& wxh) {
                                   std::tie(options.width, options.height) = *parseSize(wxh);
                               })
                            ->type_name("WxH")
                            ->check(checkSize);
    CLI::Option* speed =
        app.add_option("--speed", options.speed)->type_name("S")->transform(speedInDecimal);
    CLI::Option* trace = app.add_flag("--trace", options.trace);
    CLI::Option* labels = app.add_flag("--labels", options.labels);
    CLI::Option* json = app.add_flag("--json");
    // Matched above; -h is given no CLI11 name, which would read "-hx" as -h -x.
    app.add_flag("--help");
    CLI::Option* version = app.add_flag("--version");

    const auto unknownOption = [&app](std::string_view arg) {
        std::string names;
        for (const CLI::Option* option : app.get_options()) {
            names += (names.empty() ? "" : ", ") + option->get_name();
        }
        return failure("unknown option " + ::quoted(arg) + " (options: " + names + ")");
    };
    // CLI11 would read "--png=FILE" as --png FILE; here an option is matched by its whole name.
    const auto joinedWithValue = [&app](std::string_view arg) {
        const std::size_t equals = arg.find('=');
        return arg.starts_with("--") && equals != arg.npos &&
               app.get_option_no_throw(std::string(arg.substr(0, equals))) != nullptr;
    };
    if (const auto joined = std::ranges::find_if(optionArgs, joinedWithValue);
        joined != optionArgs.end()) {
        return unknownOption(*joined);
    }

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes the last first
    try {
        app.parse(reversed);
    } catch (const CLI::ValidationError& e) {
        // CLI11 writes the option's name and a colon before the validator's words.
        std::string message = e.what();
        return failure(message.replace(message.find(": "), 2, " "));
    } catch (const CLI::ArgumentMismatch& e) {
        // An option takes the argument after it whatever it is, so only the last can lack one.
        if (const CLI::Option* option = app.get_option_no_throw(std::string(args.back()))) {
            const std::string type = option->get_type_name();  // FILE, WxH or S, said "ess"
            return failure(option->get_name() + (type == "S" ? " needs an " : " needs a ") + type);
        }
        return failure("cannot read the arguments: " + ::quoted(e.what()));
    } catch (const CLI::ParseError& e) {
        return failure("cannot read the arguments: " + ::quoted(e.what()));
    }

    // The operands, after the unknown options and the first "--" are taken out.
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::string& arg : app.remaining()) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && looksLikeOption(arg)) {
            return unknownOption(arg);
        } else {
            operands.push_back(std::move(arg));
        }
    }
    // A value may be given once: which of two would be meant is anyone's guess.
    for (const CLI::Option* option : {png, svg, gif, size, speed}) {
        if (option->count() > 1) {
            return failure(option->get_name() + " given twice");
        }
    }

    // Options of two commands conflict; the message names the later one first.
    const std::array<std::pair<const CLI::Option*, PoseCommand>, 7> commands{{
        {sweep, PoseCommand::sweep},
        {all, PoseCommand::all},
        {report, PoseCommand::report},
        {png, PoseCommand::picture},
        {svg, PoseCommand::picture},
        {gif, PoseCommand::motion},
        {version, PoseCommand::version},
    }};
    const std::vector<CLI::Option*>& given = app.parse_order();
    const CLI::Option* commandOption = nullptr;
    for (const CLI::Option* option : given) {
        const auto entry =
            std::ranges::find(commands, option, &decltype(commands)::value_type::first);
        if (entry == commands.end()) {
            continue;
        }
        if (commandOption == nullptr) {
            commandOption = option;
            options.command = entry->second;
        } else if (entry->second != options.command) {
            return failure(option->get_name() + " cannot be combined with " +
                           commandOption->get_name());
        }
    }

    const bool drawn =
        options.command == PoseCommand::picture || options.command == PoseCommand::motion;
    const auto pictureOnly = std::ranges::find_if(given, [&](const CLI::Option* option) {
        return option == size || option == trace || option == labels;
    });
    if (pictureOnly != given.end() && !drawn) {
        return failure((*pictureOnly)->get_name() + " needs --png, --svg or --gif");
    }
    if (speed->count() > 0 && options.command != PoseCommand::motion) {
        return failure("--speed needs --gif");
    }
    if (json->count() > 0 && (drawn || options.command == PoseCommand::version)) {
        return failure("--json cannot be combined with " + commandOption->get_name());
    }
    options.format = json->count() > 0 ? PoseFormat::json : PoseFormat::csv;

    const std::span<const OperandSpec> expected = operandsOf(options.command);
    if (operands.size() != expected.size()) {
        return failure(
            wrongOperandCount(commandOption != nullptr ? commandOption->get_name() : "a pose",
                              expected, operands, options.command));
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ArgumentRange& range = expected[i].range;
        const std::optional<int> value = parseWhole(operands[i], range);
        if (!value) {
            return failure(std::string(range.name) + " must be " + describe(range) + ", not " +
                           ::quoted(operands[i]));
        }
        options.*expected[i].field = *value;
    }
    // Both pictures into one file would leave only the one written last.
    if (!options.pngPath.empty() && options.pngPath == options.svgPath) {
        return failure("--png and --svg name the same FILE " + ::quoted(options.pngPath));
    }
    return {options, {}};
}

}  // namespace

ParseResult parseArguments(std::span<const std::string_view> args) {
    try {
        return parseCommandLine(args);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        return failure("cannot read the arguments: " + ::quoted(e.what()));
    }
}

// Echoes an argument inside one line of text whatever bytes it holds.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            constexpr std::string_view kHex = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string_view usageText() {
    return kUsage;
}
