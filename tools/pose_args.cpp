#include "tools/pose_args.h"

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
    "A FILE is replaced whole or not at all: it is written beside its final name\n"
    "and renamed into place.\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 bad arguments or a\n"
    "FILE that cannot be written.\n";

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
    return {PoseOptions{}, std::string(kErrorPrefix) + message};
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
               std::to_string(kPictureSideArgument.max) + " joined by x, not " + quoted(value);
    }
    options.width = *width;
    options.height = *height;
    return std::nullopt;
}

// FILE is taken as given, but an empty one or one that looks like an option is a slip
// ("--png --trace"), not a name; "./-x.png" still reaches such a file.
std::optional<std::string> applyValue(PoseOptions& options, OptionValue kind,
                                      std::string_view option, std::string_view value) {
    if (kind == OptionValue::size) {
        return applySize(options, value);
    }
    if (value.empty() || looksLikeOption(value)) {
        return std::string(option) + " needs a FILE, not " + quoted(value);
    }
    (kind == OptionValue::pngFile ? options.pngPath : options.svgPath) = value;
    return std::nullopt;
}

}  // namespace

ParseResult parseArguments(std::span<const std::string_view> args) {
    // --help anywhere wins over everything else on the line.
    for (const std::string_view arg : args) {
        const OptionSpec* entry = findOption(arg);
        if (entry != nullptr && entry->command == PoseCommand::help) {
            return {PoseOptions{.command = PoseCommand::help}, {}};
        }
    }

    PoseOptions options;
    std::optional<PoseCommand> command;
    std::optional<PoseFormat> format;
    std::string_view commandOption;
    std::string_view formatOption;
    std::string_view pictureOnlyOption;  // the first --size or --trace
    std::vector<std::string_view> operands;
    std::vector<OptionValue> valuesGiven;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!looksLikeOption(arg)) {
            operands.push_back(arg);
            continue;
        }
        const OptionSpec* entry = findOption(arg);
        if (entry == nullptr) {
            return failure("unknown option " + quoted(arg) + " (options: " + allowedOptions() +
                           ")");
        }
        if (auto conflict = choose(command, commandOption, entry->command, arg)) {
            return failure(*conflict);
        }
        if (auto conflict = choose(format, formatOption, entry->format, arg)) {
            return failure(*conflict);
        }
        if (entry->value == OptionValue::none) {
            continue;
        }
        if (entry->value == OptionValue::size || entry->value == OptionValue::trace) {
            pictureOnlyOption = pictureOnlyOption.empty() ? arg : pictureOnlyOption;
        }
        if (entry->value == OptionValue::trace) {
            options.trace = true;
            continue;
        }
        // A value may be given once: which of two would be meant is anyone's guess.
        if (std::find(valuesGiven.begin(), valuesGiven.end(), entry->value) != valuesGiven.end()) {
            return failure(std::string(arg) + " given twice");
        }
        valuesGiven.push_back(entry->value);
        const std::string_view operand = entry->value == OptionValue::size ? "WxH" : "FILE";
        if (i + 1 == args.size()) {
            return failure(std::string(arg) + " needs a " + std::string(operand));
        }
        const std::string_view value = args[++i];
        if (auto error = applyValue(options, entry->value, arg, value)) {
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
    const std::span<const OperandSpec> expected = operandsOf(options.command);
    const std::string usage = " (usage: " + std::string(synopsis(options.command)) + ")";
    for (std::size_t i = 0; i < expected.size() && i < operands.size(); ++i) {
        const ArgumentRange& range = expected[i].range;
        const std::optional<int> value = parseWhole(operands[i], range);
        if (!value) {
            return failure(std::string(range.name) + " must be " + describe(range) + ", not " +
                           quoted(operands[i]));
        }
        options.*expected[i].field = *value;
    }
    if (operands.size() < expected.size()) {
        const ArgumentRange& missing = expected[operands.size()].range;
        return failure("missing " + std::string(missing.name) + ", " + describe(missing) + usage);
    }
    if (operands.size() > expected.size()) {
        return failure("unexpected argument " + quoted(operands[expected.size()]) + usage);
    }
    return {options, {}};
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
