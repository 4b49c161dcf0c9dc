#pragma once
// CommandLine: the options of the game's executable and their parsing.
//
//   --device          run as a phone: not the editor, touch input (the mouse is one finger)
//   --seed N          seed of the run's random numbers (0 .. 2^64-1)
//   --frames N        stop after N frames (1 .. 2^31-1)
//   --fixed-dt S      tick every frame with S seconds (0.0001 <= S <= 1) instead of the real time
//   --screenshot FILE write the last frame to FILE as a PNG
//   --help            print the usage and stop
//   --version         print the name and version and stop
//
// Rules chosen here: a value follows its flag as the next argument or after '=' (--seed=7) and
// never starts with "--" (so "--screenshot --device" is a missing value); a flag given twice takes
// the last value; N is whole, in decimal digits; S is a floating-point number in any ordinary form
// (0.02, .02, 2e-2, 1E-3); nothing else goes on the argument; there are no positional arguments.
// The shortest fixed frame time is a tenth of a millisecond (10 000 frames per second of game
// time), far past any display's rate; a shorter one is no frame time a run can use: it makes
// rates that no counter holds and, below the float range, a frame time of exactly 0 that stops
// the game's clock.
// Parsing stops at the first problem, whose message names the flag and the value and says whether
// the value is missing, is not a number or is out of range (and what the range is).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

inline constexpr double kShortestFixedDeltaTime = 1e-4;
inline constexpr double kLongestFixedDeltaTime = 1.0;

struct CommandLineOptions {
    bool device = false;
    std::optional<std::uint64_t> seed;
    int frames = 0;               // 0: until the window closes
    double fixedDeltaTime = 0.0;  // 0: real frame time
    std::string screenshotPath;
    bool help = false;
    bool version = false;
};

class CommandLine {
public:
    struct Result {
        CommandLineOptions options;
        // Empty when the arguments are good.
        std::string error;
        bool Ok() const noexcept { return error.empty(); }
    };

    // The arguments after the program's name.
    static Result Parse(std::span<const std::string_view> arguments);
    static Result Parse(int argc, const char* const* argv);
    // The checks that need the file system, for before the run starts: the screenshot's file can
    // be written. The check leaves no new file behind and changes no existing one. Empty when all
    // is well, else a message that names the flag, the path and the reason.
    static std::string CheckFiles(const CommandLineOptions& options);
    static std::string Usage(std::string_view program);
};

}  // namespace engine
