#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

template <class T>
bool ParseWhole(std::string_view text, T& value) {
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseDecimal(std::string_view text, double& value) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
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
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view flag = arguments[i];
        std::optional<std::string_view> inlineValue;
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
            value = arguments[++i];
        } else {
            return fail("option '" + std::string(flag) + "' needs a value");
        }
        const std::string shown = "'" + std::string(value) + "'";
        if (flag == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseWhole(value, seed)) {
                return fail("--seed: " + shown + " is not a whole number from 0 to " +
                            std::to_string(std::numeric_limits<std::uint64_t>::max()));
            }
            options.seed = seed;
        } else if (flag == "--frames") {
            int frames = 0;
            if (!ParseWhole(value, frames) || frames < 1) {
                return fail("--frames: " + shown + " is not a whole number of at least 1");
            }
            options.frames = frames;
        } else if (flag == "--fixed-dt") {
            double seconds = 0.0;
            if (!ParseDecimal(value, seconds) || seconds <= 0.0 || seconds > 1.0) {
                return fail("--fixed-dt: " + shown +
                            " is not a number of seconds above 0 and at most 1");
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

std::string CommandLine::Usage(std::string_view program) {
    return "Usage: " + std::string(program) +
           " [options]\n"
           "  --device           run as a phone: touch input, the mouse is one finger\n"
           "  --seed N           seed of the run's random numbers (0 to 2^64-1)\n"
           "  --frames N         stop after N frames\n"
           "  --fixed-dt S       tick every frame with S seconds (0 < S <= 1)\n"
           "  --screenshot FILE  write the last frame to FILE as a PNG\n"
           "  --help             print this and stop\n"
           "  --version          print the name and version and stop\n";
}

}  // namespace engine
