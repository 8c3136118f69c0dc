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
    gifFile,  ///< The next argument, FILE: where the GIF goes.
    size,     ///< The next argument, WxH: the picture's size.
    trace,    ///< Nothing; switches the trace on.
    speed,    ///< The next argument, S: the animation's Speed.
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
    OptionSpec{"--gif", PoseCommand::motion, {}, OptionValue::gifFile},   // FILE
    OptionSpec{"--size", {}, {}, OptionValue::size},                      // WxH, pictures only
    OptionSpec{"--speed", {}, {}, OptionValue::speed},                    // S, --gif only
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
    "       velto-pose --gif FILE [--size WxH] [--speed S] [--trace] LEN1 LEN2\n"
    "       velto-pose --help\n"
    "       velto-pose --version\n"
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
    "              the follower, the transmission angle and the extent of the coupler\n"
    "              point's path, over one crank turn, ANGLE 0 to 359; aligned\n"
    "              text, or --json\n"
    "  --png FILE  draw the pose into a PNG image (no display needed)\n"
    "  --svg FILE  draw the pose into an SVG image; with --png, both are written\n"
    "  --gif FILE  draw the motion into an animated GIF: the poses the window shows\n"
    "              turning from ANGLE 0 to 720, 40 ms each, looping forever\n"
    "  --size WxH  picture size in pixels, each side from 16 to 8192 (default 680x420)\n"
    "  --speed S   with --gif, the window's Speed from 10 to 300 (default 30): the\n"
    "              crank advances S / 10 whole degrees a frame\n"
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
        case PoseCommand::motion:
            return "velto-pose --gif FILE [--size WxH] [--speed S] [--trace] LEN1 LEN2";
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
        case PoseCommand::motion:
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
    if (kind == OptionValue::speed) {
        const std::optional<int> speed = parseWhole(value, kSpeedArgument);
        if (!speed) {
            return std::string(option) + " must be " + describe(kSpeedArgument) + ", not " +
                   ::quoted(value);
        }
        options.speed = *speed;
        return std::nullopt;
    }
    if (value.empty() || looksLikeOption(value)) {
        return std::string(option) + " needs a FILE, not " + ::quoted(value);
    }
    (kind == OptionValue::pngFile   ? options.pngPath
     : kind == OptionValue::svgFile ? options.svgPath
                                    : options.gifPath) = value;
    return std::nullopt;
}

// What an option that takes a value lacks when none follows it, as the usage text names it.
std::string_view neededValue(OptionValue kind) {
    switch (kind) {
        case OptionValue::size:
            return "a WxH";
        case OptionValue::speed:
            return "an S";
        case OptionValue::pngFile:
        case OptionValue::svgFile:
        case OptionValue::gifFile:
        case OptionValue::none:
        case OptionValue::trace:
            break;
    }
    return "a FILE";
}

/// What CLI11 made of the arguments: every option of kOptions by name, and the operands.
struct CommandLine {
    CLI::App app;
    std::array<std::string, kOptions.size()> values{};  // CLI11 stores here; results() is read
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

bool takesValue(const OptionSpec& entry) {
    return entry.value != OptionValue::none && entry.value != OptionValue::trace;
}

// What counts as an option is this tool's rule, not CLI11's: an argument of two or more bytes
// that starts with "-" and not "-" and a digit, matched by its whole name ("-hx" is no -h,
// "---x" no operand, "--png=a" no --png). An option that takes a value takes the next
// argument, whatever it is. Options end at the first "--" that is no option's value.
struct OptionScan {
    std::vector<std::size_t> options;    ///< Where each known option stands, in order.
    std::optional<std::size_t> unknown;  ///< Where the first unknown one stands.
    bool lastLacksValue = false;         ///< The last argument is an option without its value.
    std::vector<bool> unknownAt;         ///< For each argument: an unknown option.
};

OptionScan scanOptions(std::span<const std::string_view> args) {
    OptionScan scan;
    scan.unknownAt.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            break;
        }
        if (const OptionSpec* entry = findOption(arg)) {
            scan.options.push_back(i);
            if (takesValue(*entry)) {
                scan.lastLacksValue = i + 1 == args.size();
                ++i;
            }
        } else if (looksLikeOption(arg)) {
            scan.unknown = scan.unknown.value_or(i);
            scan.unknownAt[i] = true;
        }
    }
    return scan;
}

// The arguments for CLI11, last first as it takes them. CLI11 would read "-5" as an option;
// it is an operand (a number out of range) or a FILE, so such arguments, unknown options
// (which CLI11 might split or take apart) and any that begin with the marker byte go in as
// the marker and their index, and restore() brings them back.
constexpr char kStandIn = '\x01';

std::vector<std::string> cliArguments(std::span<const std::string_view> args,
                                      const std::vector<bool>& unknownAt) {
    std::vector<std::string> reversed;
    reversed.reserve(args.size());
    for (std::size_t i = args.size(); i-- > 0;) {
        const std::string_view arg = args[i];
        const bool numberLike = arg.size() > 1 && arg[0] == '-' && !looksLikeOption(arg);
        if (numberLike || unknownAt[i] || arg.starts_with(kStandIn)) {
            reversed.push_back(kStandIn + std::to_string(i));
        } else {
            reversed.emplace_back(arg);
        }
    }
    return reversed;
}

std::string restore(const std::string& token, std::span<const std::string_view> args) {
    if (!token.starts_with(kStandIn)) {
        return token;
    }
    std::size_t index = 0;
    std::from_chars(token.data() + 1, token.data() + token.size(), index);
    return std::string(args[index]);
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

    const OptionScan scan = scanOptions(args);
    const auto unknownOption = [&] {
        return failure("unknown option " + ::quoted(args[*scan.unknown]) +
                       " (options: " + allowedOptions() + ")");
    };
    // CLI11 would stop at an option without its value; it is left out and judged in its turn.
    const OptionSpec* lacksValue = scan.lastLacksValue ? findOption(args.back()) : nullptr;
    CommandLine line;
    std::vector<std::string> reversed =
        cliArguments(lacksValue == nullptr ? args : args.first(args.size() - 1), scan.unknownAt);
    try {
        line.app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        return failure("cannot read the arguments: " + ::quoted(e.what()));
    }
    std::vector<std::string> extras = line.app.remaining();
    // The first -- is the end of the options, not an unknown one.
    if (const auto marker = std::find(extras.begin(), extras.end(), "--"); marker != extras.end()) {
        extras.erase(marker);
    }
    if (!extras.empty() && !scan.unknown) {
        return failure("cannot read the arguments: " + ::quoted(restore(extras.front(), args)));
    }

    // The options in the order given, each judged as it comes: the first fault is the one
    // reported.
    PoseOptions options;
    std::optional<PoseCommand> command;
    std::optional<PoseFormat> format;
    std::string_view commandOption;
    std::string_view formatOption;
    std::string_view pictureOnlyOption;  // the first --size or --trace
    std::string_view speedOption;        // --speed, when given
    std::array<std::size_t, kOptions.size()> seen{};
    std::vector<CLI::Option*> order = line.app.parse_order();
    if (lacksValue != nullptr) {
        order.push_back(nullptr);
    }
    std::size_t occurrence = 0;
    for (const CLI::Option* option : order) {
        const OptionSpec* entry = option == nullptr ? lacksValue : findOption(option->get_name());
        if (entry == nullptr) {
            continue;  // an operand
        }
        if (scan.unknown &&
            (occurrence == scan.options.size() || scan.options[occurrence] > *scan.unknown)) {
            return unknownOption();
        }
        ++occurrence;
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
        if (entry->value == OptionValue::speed) {
            speedOption = entry->name;
        }
        if (!takesValue(*entry)) {
            continue;
        }
        const auto index = static_cast<std::size_t>(entry - kOptions.data());
        // A value may be given once: which of two would be meant is anyone's guess.
        if (seen[index]++ > 0) {
            return failure(std::string(entry->name) + " given twice");
        }
        if (option == nullptr) {
            return failure(std::string(entry->name) + " needs " +
                           std::string(neededValue(entry->value)));
        }
        const std::string value = restore(option->results().front(), args);
        if (auto error = applyValue(options, entry->value, entry->name, value)) {
            return failure(*error);
        }
    }

    if (scan.unknown) {
        return unknownOption();
    }
    options.command = command.value_or(PoseCommand::single);
    options.format = format.value_or(PoseFormat::csv);
    const bool drawn =
        options.command == PoseCommand::picture || options.command == PoseCommand::motion;
    if (!pictureOnlyOption.empty() && !drawn) {
        return failure(std::string(pictureOnlyOption) + " needs --png, --svg or --gif");
    }
    if (!speedOption.empty() && options.command != PoseCommand::motion) {
        return failure(std::string(speedOption) + " needs --gif");
    }
    if (options.command == PoseCommand::version && format) {
        return failure(std::string(formatOption) + " cannot be combined with --version");
    }
    if (drawn && format) {
        return failure(std::string(formatOption) + " cannot be combined with " +
                       std::string(commandOption));
    }
    std::vector<std::string> operands;
    for (const std::string& operand : line.operands) {
        operands.push_back(restore(operand, args));
    }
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
