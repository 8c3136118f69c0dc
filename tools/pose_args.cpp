#include "tools/pose_args.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace {

/// What an option carries besides the command or format it selects.
enum class OptionValue {
    none,     ///< Nothing: a plain switch.
    pngFile,  ///< The next argument, FILE: where the PNG goes.
    svgFile,  ///< The next argument, FILE: where the SVG goes.
    size,     ///< The next argument, WxH: the picture's size.
    trace,    ///< Nothing; switches the trace on.
};

/// An option and what it selects; a new option is one more row here and a line in kUsage.
struct OptionSpec {
    std::string_view name;
    std::optional<PoseCommand> command;
    std::optional<PoseFormat> format;
    OptionValue value = OptionValue::none;
};

const std::array kOptions{
    OptionSpec{"--sweep", PoseCommand::sweep, {}},                        // angles 0 to 720
    OptionSpec{"--all", PoseCommand::all, {}},                            // every slider input
    OptionSpec{"--report", PoseCommand::report, {}},                      // figures of LEN1 LEN2
    OptionSpec{"--png", PoseCommand::picture, {}, OptionValue::pngFile},  // FILE
    OptionSpec{"--svg", PoseCommand::picture, {}, OptionValue::svgFile},  // FILE
    OptionSpec{"--size", {}, {}, OptionValue::size},                      // WxH, pictures only
    OptionSpec{"--trace", {}, {}, OptionValue::trace},                    // pictures only
    OptionSpec{"--json", {}, PoseFormat::json},                           // JSON instead of CSV
    OptionSpec{"--help", PoseCommand::help, {}},                          // usage on stdout
    OptionSpec{"-h", PoseCommand::help, {}},                              // the same, short
    OptionSpec{"--version", PoseCommand::version, {}},                    // the version
};

constexpr std::string_view kUsage =
    "usage: velto-pose [--json] ANGLE LEN1 LEN2\n"
    "       velto-pose [--json] --sweep LEN1 LEN2\n"
    "       velto-pose [--json] --all\n"
    "       velto-pose [--json] --report LEN1 LEN2\n"
    "       velto-pose --png FILE [--size WxH] [--trace] ANGLE LEN1 LEN2\n"
    "       velto-pose --svg FILE [--size WxH] [--trace] ANGLE LEN1 LEN2\n"
    "       velto-pose --help\n"
    "       velto-pose --version\n"
    "\n"
    "Prints poses of the Velto linkage, solved as the program solves them; draws a pose\n"
    "as the window draws it; reports figures of the mechanism.\n"
    "\n"
    "  ANGLE       crank angle, whole degrees from 0 to 720 (two turns)\n"
    "  LEN1        crank length, a whole number from 1 to 10\n"
    "  LEN2        rocker length, a whole number from 20 to 25\n"
    "  --sweep     every ANGLE from 0 to 720 for one LEN1 and LEN2\n"
    "  --all       every input: LEN2 20..25, then LEN1 1..10, then ANGLE 0..720\n"
    "  --report    the class of the four bars (Grashof), the swing of the rocker and of\n"
    "              the follower, the transmission angle and the extent of the coupler\n"
    "              point's path, over one crank turn, ANGLE 0 to 359; aligned\n"
    "              text, or --json\n"
    "  --png FILE  draw the pose into a PNG image (no display needed)\n"
    "  --svg FILE  draw the pose into an SVG image; with --png, both are written\n"
    "  --size WxH  picture size in pixels, each side from 16 to 8192 (default 680x420)\n"
    "  --trace     draw under the pose the paths of the coupler point H (blue) and of\n"
    "              the follower tip K (orange) over one crank turn, ANGLE 0 to 359\n"
    "  --json      JSON instead of CSV (an array of objects), or of the report's text\n"
    "  --help      this text\n"
    "  --version   the version of the program, from its version block\n"
    "\n"
    "CSV columns: angle,len1,len2,px,py,theta,gx,gy,hx,hy,phi,kx,ky\n"
    "(crank pin P, coupler angle theta, rocker end G, coupler point H, follower\n"
    "angle phi, follower tip K; model units and radians; each float in the\n"
    "shortest form that reads back to the same single-precision value).\n"
    "\n"
    "A FILE of - is standard output. A regular FILE is replaced whole or not at all\n"
    "(through a temporary file beside it, keeping its mode); a symlink's target is\n"
    "written, a file with hard links is written in place, a device, FIFO or socket\n"
    "is written straight. -- ends the options.\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 bad arguments or a\n"
    "FILE that cannot be written, 128 + the signal when ended by SIGINT, SIGTERM or\n"
    "SIGHUP.\n";

constexpr std::string_view kErrorPrefix = "velto-pose: ";

std::string_view synopsis(PoseCommand command) {
    switch (command) {
        case PoseCommand::sweep:
            return "velto-pose --sweep LEN1 LEN2";
        case PoseCommand::all:
            return "velto-pose --all";
        case PoseCommand::report:
            return "velto-pose --report LEN1 LEN2";
        case PoseCommand::picture:
            return "velto-pose --png FILE | --svg FILE [--size WxH] [--trace] ANGLE LEN1 LEN2";
        case PoseCommand::version:
            return "velto-pose --version";
        case PoseCommand::help:
        case PoseCommand::single:
            break;
    }
    return "velto-pose ANGLE LEN1 LEN2";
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
            return std::span(kSingle).subspan(1);
        case PoseCommand::all:
        case PoseCommand::help:
        case PoseCommand::version:
            break;
    }
    return {};
}

const OptionSpec* findOption(std::string_view arg) {
    const auto* found = std::find_if(kOptions.begin(), kOptions.end(),
                                     [arg](const OptionSpec& entry) { return entry.name == arg; });
    return found == kOptions.end() ? nullptr : found;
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

ParseResult failure(const std::string& message) {
    return {PoseOptions{}, std::string(kErrorPrefix) + message + ". " + std::string(kUsageHint)};
}

// Records what an option selects; two options that select different things of one kind (two
// commands, two formats) conflict, and the message names both.
template <class Choice>
std::optional<std::string> choose(std::optional<Choice>& chosen, std::string_view& chosenBy,
                                  std::optional<Choice> wanted, std::string_view option) {
    if (!wanted) {
        return std::nullopt;
    }
    if (chosen && *chosen != *wanted) {
        return std::string(option) + " cannot be combined with " + std::string(chosenBy);
    }
    chosen = wanted;
    chosenBy = option;
    return std::nullopt;
}

std::string allowedOptions() {
    std::string allowed;
    for (const OptionSpec& entry : kOptions) {
        if (entry.name.starts_with("--")) {
            allowed += allowed.empty() ? "" : ", ";
            allowed += entry.name;
        }
    }
    return allowed;
}

// WxH: two plain whole numbers joined by a lower-case x, each within kPictureSideArgument.
std::optional<std::string> applySize(PoseOptions& options, std::string_view value) {
    const std::size_t x = value.find('x');
    const std::optional<int> width = x == std::string_view::npos
                                         ? std::nullopt
                                         : parseWhole(value.substr(0, x), kPictureSideArgument);
    const std::optional<int> height = x == std::string_view::npos
                                          ? std::nullopt
                                          : parseWhole(value.substr(x + 1), kPictureSideArgument);
    if (!width || !height) {
        return "--size must be WxH, two whole numbers from " +
               std::to_string(kPictureSideArgument.min) + " to " +
               std::to_string(kPictureSideArgument.max) + " joined by x, not " + ::quoted(value);
    }
    options.width = *width;
    options.height = *height;
    return std::nullopt;
}

// FILE is taken as given, but an empty one or one that looks like an option is a slip
// ("--png --trace"), not a name; "./-x.png" still reaches such a file, and "-" is standard
// output.
std::optional<std::string> applyValue(PoseOptions& options, OptionValue kind,
                                      std::string_view option, std::string_view value) {
    if (kind == OptionValue::size) {
        return applySize(options, value);
    }
    if (value.empty() || looksLikeOption(value)) {
        return std::string(option) + " needs a FILE, not " + ::quoted(value);
    }
    (kind == OptionValue::pngFile ? options.pngPath : options.svgPath) = value;
    return std::nullopt;
}

/// What CLI11 made of the arguments: every option of kOptions by name, and the operands.
struct CommandLine {
    CLI::App app;
    std::array<std::string, kOptions.size()> values{};  // the value options' last values
    std::vector<std::string> operands;

    CommandLine() {
        app.set_help_flag();
        // Unknown options are collected, so that the message can list the known ones.
        app.allow_extras();
        for (std::size_t i = 0; i < kOptions.size(); ++i) {
            const OptionSpec& spec = kOptions[i];
            const std::string name(spec.name);
            if (spec.value == OptionValue::none || spec.value == OptionValue::trace) {
                app.add_flag(name);
            } else {
                // The last of several is kept; "given twice" is this parser's message.
                app.add_option(name, values[i])
                    ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
            }
        }
        app.add_option("operands", operands);
    }
};

// CLI11 takes arguments as strings, last first.
std::vector<std::string> reversedArguments(std::span<const std::string_view> args) {
    std::vector<std::string> reversed;
    reversed.reserve(args.size());
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        reversed.emplace_back(*it);
    }
    return reversed;
}

// An option CLI11 found without its value, as "--png needs a FILE" with the argument that
// came instead of it, if any.
ParseResult missingValue(std::span<const std::string_view> args, std::string_view what) {
    const std::string_view name = what.substr(0, what.find(':'));
    const OptionSpec* entry = findOption(name);
    if (entry == nullptr) {
        return failure("cannot read the arguments: " + ::quoted(what));
    }
    std::string message =
        std::string(name) + " needs a " + (entry->value == OptionValue::size ? "WxH" : "FILE");
    const auto at = std::find(args.begin(), args.end(), name);
    if (at != args.end() && at + 1 != args.end()) {
        message += ", not " + ::quoted(*(at + 1));
    }
    return failure(message);
}

ParseResult parseCommandLine(std::span<const std::string_view> args) {
    // --help anywhere before -- wins over everything else on the line.
    for (const std::string_view arg : args) {
        if (arg == "--") {
            break;
        }
        const OptionSpec* entry = findOption(arg);
        if (entry != nullptr && entry->command == PoseCommand::help) {
            return {PoseOptions{.command = PoseCommand::help}, {}};
        }
    }

    CommandLine line;
    std::vector<std::string> reversed = reversedArguments(args);
    try {
        line.app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        return missingValue(args, e.what());
    } catch (const CLI::ParseError& e) {
        return failure("cannot read the arguments: " + ::quoted(e.what()));
    }
    std::vector<std::string> extras = line.app.remaining();
    // The first -- is the end of the options, not an unknown one.
    if (const auto marker = std::find(extras.begin(), extras.end(), "--"); marker != extras.end()) {
        extras.erase(marker);
    }
    if (!extras.empty()) {
        return failure("unknown option " + ::quoted(extras.front()) +
                       " (options: " + allowedOptions() + ")");
    }

    PoseOptions options;
    std::optional<PoseCommand> command;
    std::optional<PoseFormat> format;
    std::string_view commandOption;
    std::string_view formatOption;
    std::string_view pictureOnlyOption;  // the first --size or --trace
    for (const CLI::Option* option : line.app.parse_order()) {
        const OptionSpec* entry = findOption(option->get_name());
        if (entry == nullptr) {
            continue;  // an operand
        }
        if (auto conflict = choose(command, commandOption, entry->command, entry->name)) {
            return failure(*conflict);
        }
        if (auto conflict = choose(format, formatOption, entry->format, entry->name)) {
            return failure(*conflict);
        }
        if (entry->value == OptionValue::size || entry->value == OptionValue::trace) {
            pictureOnlyOption = pictureOnlyOption.empty() ? entry->name : pictureOnlyOption;
        }
        if (entry->value == OptionValue::trace) {
            options.trace = true;
        }
    }
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        const OptionSpec& entry = kOptions[i];
        const CLI::Option* option = line.app.get_option(std::string(entry.name));
        if (entry.value == OptionValue::none || entry.value == OptionValue::trace ||
            option->count() == 0) {
            continue;
        }
        // A value may be given once: which of two would be meant is anyone's guess.
        if (option->count() > 1) {
            return failure(std::string(entry.name) + " given twice");
        }
        if (auto error = applyValue(options, entry.value, entry.name, line.values[i])) {
            return failure(*error);
        }
    }

    options.command = command.value_or(PoseCommand::single);
    options.format = format.value_or(PoseFormat::csv);
    if (!pictureOnlyOption.empty() && options.command != PoseCommand::picture) {
        return failure(std::string(pictureOnlyOption) + " needs --png or --svg");
    }
    if (options.command == PoseCommand::version && format) {
        return failure(std::string(formatOption) + " cannot be combined with --version");
    }
    if (options.command == PoseCommand::picture && format) {
        return failure(std::string(formatOption) + " cannot be combined with " +
                       std::string(commandOption));
    }
    // Both pictures into one file would leave only the one written last.
    if (!options.pngPath.empty() && options.pngPath == options.svgPath) {
        return failure("--png and --svg name the same FILE " + ::quoted(options.pngPath));
    }
    const std::vector<std::string>& operands = line.operands;
    const std::span<const OperandSpec> expected = operandsOf(options.command);
    const std::string usage = " (usage: " + std::string(synopsis(options.command)) + ")";
    for (std::size_t i = 0; i < expected.size() && i < operands.size(); ++i) {
        const ArgumentRange& range = expected[i].range;
        const std::optional<int> value = parseWhole(operands[i], range);
        if (!value) {
            return failure(std::string(range.name) + " must be " + describe(range) + ", not " +
                           ::quoted(operands[i]));
        }
        options.*expected[i].field = *value;
    }
    if (operands.size() < expected.size()) {
        const ArgumentRange& missing = expected[operands.size()].range;
        return failure("missing " + std::string(missing.name) + ", " + describe(missing) + usage);
    }
    if (operands.size() > expected.size()) {
        return failure("unexpected argument " + ::quoted(operands[expected.size()]) + usage);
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
