#include "tools/pose_args.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace {

/// An option and what it selects; a new option is one more row here and a line in kUsage.
struct OptionSpec {
    std::string_view name;
    std::optional<PoseCommand> command;
    std::optional<PoseFormat> format;
};

const std::array kOptions{
    OptionSpec{"--sweep", PoseCommand::sweep, {}},  // angles 0 to 720 for LEN1 LEN2
    OptionSpec{"--all", PoseCommand::all, {}},      // every slider input
    OptionSpec{"--json", {}, PoseFormat::json},     // JSON instead of CSV
    OptionSpec{"--help", PoseCommand::help, {}},    // usage on stdout
    OptionSpec{"-h", PoseCommand::help, {}},        // the same, short
};

constexpr std::string_view kUsage =
    "usage: velto-pose [--json] ANGLE LEN1 LEN2\n"
    "       velto-pose [--json] --sweep LEN1 LEN2\n"
    "       velto-pose [--json] --all\n"
    "       velto-pose --help\n"
    "\n"
    "Prints poses of the Velto linkage, solved as the program solves them.\n"
    "\n"
    "  ANGLE     crank angle, whole degrees from 0 to 720 (two turns)\n"
    "  LEN1      crank length, a whole number from 1 to 10\n"
    "  LEN2      rocker length, a whole number from 20 to 25\n"
    "  --sweep   every ANGLE from 0 to 720 for one LEN1 and LEN2\n"
    "  --all     every input: LEN2 20..25, then LEN1 1..10, then ANGLE 0..720\n"
    "  --json    one JSON array of objects instead of CSV\n"
    "  --help    this text\n"
    "\n"
    "CSV columns: angle,len1,len2,px,py,theta,gx,gy,hx,hy,phi,kx,ky\n"
    "(crank pin P, coupler angle theta, rocker end G, coupler point H, follower\n"
    "angle phi, follower tip K; model units and radians; each float in the\n"
    "shortest form that reads back to the same single-precision value).\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 bad arguments.\n";

constexpr std::string_view kErrorPrefix = "velto-pose: ";

std::string_view synopsis(PoseCommand command) {
    switch (command) {
        case PoseCommand::sweep:
            return "velto-pose --sweep LEN1 LEN2";
        case PoseCommand::all:
            return "velto-pose --all";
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
            return kSingle;
        case PoseCommand::sweep:
            return std::span(kSingle).subspan(1);
        case PoseCommand::all:
        case PoseCommand::help:
            break;
    }
    return {};
}

const OptionSpec* findOption(std::string_view arg) {
    const auto* found = std::find_if(kOptions.begin(), kOptions.end(),
                                     [arg](const OptionSpec& spec) { return spec.name == arg; });
    return found == kOptions.end() ? nullptr : found;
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
    for (const OptionSpec& spec : kOptions) {
        if (spec.name.starts_with("--")) {
            allowed += allowed.empty() ? "" : ", ";
            allowed += spec.name;
        }
    }
    return allowed;
}

}  // namespace

ParseResult parseArguments(std::span<const std::string_view> args) {
    // --help anywhere wins over everything else on the line.
    for (const std::string_view arg : args) {
        const OptionSpec* spec = findOption(arg);
        if (spec != nullptr && spec->command == PoseCommand::help) {
            return {PoseOptions{.command = PoseCommand::help}, {}};
        }
    }

    std::optional<PoseCommand> command;
    std::optional<PoseFormat> format;
    std::string_view commandOption;
    std::string_view formatOption;
    std::vector<std::string_view> operands;
    for (const std::string_view arg : args) {
        if (!looksLikeOption(arg)) {
            operands.push_back(arg);
            continue;
        }
        const OptionSpec* spec = findOption(arg);
        if (spec == nullptr) {
            return failure("unknown option " + quoted(arg) + " (options: " + allowedOptions() +
                           ")");
        }
        if (auto conflict = choose(command, commandOption, spec->command, arg)) {
            return failure(*conflict);
        }
        if (auto conflict = choose(format, formatOption, spec->format, arg)) {
            return failure(*conflict);
        }
    }

    PoseOptions options{.command = command.value_or(PoseCommand::single),
                        .format = format.value_or(PoseFormat::csv)};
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

std::string_view usageText() {
    return kUsage;
}
