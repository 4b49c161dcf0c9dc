/*
 * Turns the program's arguments into a CommandLineOptions or a single error message. The argc/argv
 * form of Parse skips the program's name and hands the rest to the span form, which walks the
 * arguments once, splits an inline value off its flag and sends numbers through ParseWhole or
 * ParseReal. Those two return a Number verdict rather than text, so a lambda in Parse can word the
 * messages in one place. Parse leaves the file system alone; CheckFiles is a separate call on the
 * finished options.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/platform/FileWriter.h"

namespace engine {

namespace {

// Keeps text that is no number apart from a number that does not fit, because Parse words the two
// differently.
enum class Number { Ok, NotANumber, OutOfRange };

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A whole number in decimal digits; a minus sign before the digits is a number below range.
template <class T>
Number ParseWhole(std::string_view text, T& value) {
    // Caught before from_chars, whose answer to a minus sign depends on whether T is signed. "-5"
    // is out of range for a seed and a frame count alike, while "-x" goes on to NotANumber.
    if (text.starts_with('-') && AllDigits(text.substr(1))) {
        return Number::OutOfRange;
    }
    if (!AllDigits(text)) {
        return Number::NotANumber;
    }
    // The width of T sets the upper limit: 2147483648 fits the 64-bit seed but is out of range for
    // the int frame count.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        return Number::OutOfRange;
    }
    return error == std::errc() && end == text.data() + text.size() ? Number::Ok
                                                                    : Number::NotANumber;
}

// A floating-point number in its ordinary forms: an optional sign, digits with an optional point,
// an optional exponent (0.02, .5, 2e-2, 1E-3). "inf" is out of range; "nan" and hexadecimal forms
// are not numbers.
Number ParseReal(std::string_view text, double& value) {
    // from_chars accepts no leading plus, so it is taken off here. A second sign must then be
    // refused, or "+-2" would be read as -2.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-') || text.starts_with('+')) {
            return Number::NotANumber;
        }
    }
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Leftover text is tested before the range, so "1e999x" is not a number while "1e999" is out
    // of range. This also turns away "0x10", where reading stops after the 0.
    if (end != text.data() + text.size() || text.empty()) {
        return Number::NotANumber;
    }
    if (error == std::errc::result_out_of_range) {
        return Number::OutOfRange;
    }
    if (error != std::errc() || std::isnan(value)) {
        return Number::NotANumber;
    }
    return std::isinf(value) ? Number::OutOfRange : Number::Ok;
}

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

CommandLine::Result CommandLine::Parse(std::span<const std::string_view> arguments) {
    Result result;
    CommandLineOptions& options = result.options;
    // Returns a copy of the result as it stands: options read before the problem stay set beside
    // the error, so Ok() has to be tested before they are used.
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view flag = arguments[i];
        std::optional<std::string_view> inlineValue;
        // The first '=' splits, so "--screenshot=a=b.png" gives the value "a=b.png".
        if (const auto equals = flag.find('='); flag.starts_with("--") && equals != flag.npos) {
            inlineValue = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
        }
        const bool takesValue = flag == "--seed" || flag == "--frames" || flag == "--fixed-dt" ||
                                flag == "--screenshot";
        if (!takesValue) {
            if (flag != "--device" && flag != "--help" && flag != "--version") {
                if (!flag.starts_with("-")) {
                    return fail("unexpected argument '" + std::string(arguments[i]) + "'");
                }
                return fail("unknown option '" + std::string(flag) + "'");
            }
            if (inlineValue) {
                return fail("option '" + std::string(flag) + "' takes no value");
            }
            options.device = options.device || flag == "--device";
            options.help = options.help || flag == "--help";
            options.version = options.version || flag == "--version";
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // Advancing i consumes the value, so the loop does not read it again as a flag.
            value = arguments[++i];
        } else {
            return fail("option '" + std::string(flag) + "' needs a value");
        }
        // Applies to both forms, so "--screenshot=--x" is refused too. A single dash passes, which
        // lets "--seed -5" reach the number check and its out-of-range message.
        if (value.starts_with("--")) {
            return fail("option '" + std::string(flag) + "' needs a value, not '" +
                        std::string(value) + "'");
        }
        const std::string shown = "'" + std::string(value) + "'";
        const auto failNumber = [&](Number problem, const char* kind, const std::string& range) {
            return fail(std::string(flag) + ": " + shown +
                        (problem == Number::OutOfRange ? " is out of range: " + range
                                                       : std::string(" is not ") + kind));
        };
        if (flag == "--seed") {
            const std::string range =
                "0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max());
            std::uint64_t seed = 0;
            if (const Number parsed = ParseWhole(value, seed); parsed != Number::Ok) {
                return failNumber(parsed, "a whole number", range);
            }
            options.seed = seed;
        } else if (flag == "--frames") {
            const std::string range = "1 to " + std::to_string(std::numeric_limits<int>::max());
            int frames = 0;
            Number parsed = ParseWhole(value, frames);
            // Zero parses as a whole number but means "no limit" in CommandLineOptions, so the
            // flag does not accept it.
            if (parsed == Number::Ok && frames < 1) {
                parsed = Number::OutOfRange;
            }
            if (parsed != Number::Ok) {
                return failNumber(parsed, "a whole number", range);
            }
            options.frames = frames;
        } else if (flag == "--fixed-dt") {
            const std::string range = "0.0001 to 1 second";
            double seconds = 0.0;
            Number parsed = ParseReal(value, seconds);
            // Both ends are allowed. NaN would slip through these comparisons, which is why
            // ParseReal has to reject it first.
            if (parsed == Number::Ok &&
                (seconds < kShortestFixedDeltaTime || seconds > kLongestFixedDeltaTime)) {
                parsed = Number::OutOfRange;
            }
            if (parsed != Number::Ok) {
                return failNumber(parsed, "a number", range);
            }
            options.fixedDeltaTime = seconds;
        } else {
            if (value.empty()) {
                return fail("--screenshot: the file name is empty");
            }
            options.screenshotPath = std::string(value);
        }
    }
    return result;
}

std::string CommandLine::CheckFiles(const CommandLineOptions& options) {
    if (options.screenshotPath.empty()) {
        return "";
    }
    // The screenshot's own writer says whether it could write there.
    if (const std::string reason = FileWriter::Check(options.screenshotPath); !reason.empty()) {
        return "--screenshot: '" + options.screenshotPath + "' cannot be written: " + reason;
    }
    return "";
}

std::string CommandLine::Usage(std::string_view program) {
    return "Usage: " + std::string(program) +
           " [options]\n"
           "  --device           run as a phone: touch input, the mouse is one finger\n"
           "  --seed N           seed of the run's random numbers (0 to 2^64-1)\n"
           "  --frames N         stop after N frames\n"
           "  --fixed-dt S       tick every frame with S seconds (0.0001 <= S <= 1)\n"
           "  --screenshot FILE  write the last frame to FILE as a PNG\n"
           "  --help             print this and stop\n"
           "  --version          print the name and version and stop\n";
}

}  // namespace engine
