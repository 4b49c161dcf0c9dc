/*
 * Passes argument lists to CommandLine::Parse and compares the options or the error text in the
 * result, then tries screenshot paths on real files through CommandLine::CheckFiles. Tests that
 * expect success assert Ok() before they read the options. The error tests look for part of the
 * message, so a table row need not repeat all of it. ScreenshotPathTest gives each of its tests a
 * scratch folder, as those checks depend on what is on disk.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

// Lets a test write its arguments as a braced list. The views point to string literals, so they
// stay valid after the vector is gone.
CommandLine::Result Parse(std::vector<std::string_view> arguments) {
    return CommandLine::Parse(arguments);
}

TEST(CommandLineTest, ReadsEveryOption) {
    // Mixes the two ways to give a value, as the next argument and after "=". The seed is the
    // largest 64-bit number, which would not fit a signed type.
    const auto result = Parse({"--device", "--seed", "18446744073709551615", "--frames=120",
                               "--fixed-dt", "0.02", "--screenshot", "out/shot.png"});
    ASSERT_TRUE(result.Ok()) << result.error;
    const CommandLineOptions& options = result.options;
    EXPECT_TRUE(options.device);
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_EQ(options.frames, 120);
    EXPECT_DOUBLE_EQ(options.fixedDeltaTime, 0.02);
    EXPECT_EQ(options.screenshotPath, "out/shot.png");
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.version);
}

TEST(CommandLineTest, DefaultsWithoutArgumentsAndTheLastValueWins) {
    const auto none = Parse({});
    ASSERT_TRUE(none.Ok());
    EXPECT_FALSE(none.options.device);
    // The seed is optional because 0 is a real seed. Frames and frame time use 0 for "not given"
    // instead, which works because Parse refuses 0 for both.
    EXPECT_FALSE(none.options.seed.has_value());
    EXPECT_EQ(none.options.frames, 0);
    EXPECT_EQ(none.options.fixedDeltaTime, 0.0);
    EXPECT_TRUE(none.options.screenshotPath.empty());

    // The later seed replaces the first one, and --help does not end the parsing: --version after
    // it is still read.
    const auto twice = Parse({"--seed", "1", "--seed=0", "--help", "--version"});
    ASSERT_TRUE(twice.Ok());
    EXPECT_EQ(twice.options.seed, 0u);
    EXPECT_TRUE(twice.options.help);
    EXPECT_TRUE(twice.options.version);
}

TEST(CommandLineTest, BadArgumentsSayWhatIsWrong) {
    // The message is the part of the error that must appear; some rows leave out the range at its
    // end.
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    // The table keeps two kinds of bad value apart. Text that is a number but does not fit is out
    // of range, even when a double cannot hold it, as with 1e400 and 1e-400. Text that is not
    // wholly a number, such as "12ab" or "0.02s", is reported as no number.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--device=yes"}, "option '--device' takes no value"},
        {{"--seed"}, "option '--seed' needs a value"},
        {{"--seed", "-1"}, "--seed: '-1' is out of range: 0 to 18446744073709551615"},
        {{"--seed", "12ab"}, "--seed: '12ab' is not a whole number"},
        {{"--seed", "+7"}, "--seed: '+7' is not a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is out of range"},
        {{"--frames", "0"}, "--frames: '0' is out of range: 1 to 2147483647"},
        {{"--frames", "-3"}, "--frames: '-3' is out of range"},
        {{"--frames", "2147483648"}, "--frames: '2147483648' is out of range: 1 to 2147483647"},
        {{"--frames", "99999999999"}, "--frames: '99999999999' is out of range"},
        {{"--frames", "2.5"}, "--frames: '2.5' is not a whole number"},
        {{"--frames", "1e3"}, "--frames: '1e3' is not a whole number"},
        {{"--frames="}, "--frames: '' is not a whole number"},
        {{"--fixed-dt", "0"}, "--fixed-dt: '0' is out of range: 0.0001 to 1 second"},
        // Shorter than any frame the game can run: 1e-300 would even be a frame time of 0.
        {{"--fixed-dt", "1e-10"}, "--fixed-dt: '1e-10' is out of range: 0.0001 to 1 second"},
        {{"--fixed-dt", "1e-300"}, "--fixed-dt: '1e-300' is out of range"},
        {{"--fixed-dt", "0.000099"}, "--fixed-dt: '0.000099' is out of range"},
        {{"--fixed-dt", "-0.5"}, "--fixed-dt: '-0.5' is out of range"},
        {{"--fixed-dt", "2"}, "--fixed-dt: '2' is out of range"},
        {{"--fixed-dt", "1e-400"}, "--fixed-dt: '1e-400' is out of range"},
        {{"--fixed-dt", "1e400"}, "--fixed-dt: '1e400' is out of range"},
        {{"--fixed-dt", "inf"}, "--fixed-dt: 'inf' is out of range"},
        {{"--fixed-dt", "nan"}, "--fixed-dt: 'nan' is not a number"},
        {{"--fixed-dt", "0.02s"}, "--fixed-dt: '0.02s' is not a number"},
        {{"--fixed-dt", "1e"}, "--fixed-dt: '1e' is not a number"},
        {{"--fixed-dt", "0x1p-6"}, "--fixed-dt: '0x1p-6' is not a number"},
        {{"--fixed-dt", "+-1"}, "--fixed-dt: '+-1' is not a number"},
        {{"--fixed-dt="}, "--fixed-dt: '' is not a number"},
        {{"--screenshot="}, "--screenshot: the file name is empty"},
        {{"--frames", "3", "--fixed-dt"}, "option '--fixed-dt' needs a value"},
        // A value never starts with "--": the next option is not taken as the value.
        {{"--screenshot", "--device"}, "option '--screenshot' needs a value, not '--device'"},
        {{"--screenshot=--device"}, "option '--screenshot' needs a value, not '--device'"},
        {{"--seed", "--frames", "3"}, "option '--seed' needs a value, not '--frames'"},
        {{"--frames", "--help"}, "option '--frames' needs a value, not '--help'"},
        {{"--fixed-dt", "--"}, "option '--fixed-dt' needs a value, not '--'"},
    };
    for (const Case& c : cases) {
        const auto result = Parse(c.arguments);
        EXPECT_FALSE(result.Ok()) << c.message;
        // The search is for a substring, so a failure prints both texts to show where they differ.
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << "got '" << result.error << "', expected it to contain '" << c.message << "'";
    }
}

TEST(CommandLineTest, NumbersAreReadInTheirOrdinaryFormsUpToTheirBounds) {
    struct Case {
        std::vector<std::string_view> arguments;
        int frames;
        double fixedDeltaTime;
    };
    // The bounds themselves are accepted: 1 and 2147483647 frames, 0.0001 and 1 second. Leading
    // zeros do not mean octal, so "007" is 7. A leading plus sign is fine for --fixed-dt, while
    // --seed refuses it.
    const std::vector<Case> cases = {
        {{"--frames", "1"}, 1, 0.0},        {{"--frames", "2147483647"}, 2147483647, 0.0},
        {{"--frames", "007"}, 7, 0.0},      {{"--fixed-dt", "1e-3"}, 0, 0.001},
        {{"--fixed-dt", "1E-3"}, 0, 0.001}, {{"--fixed-dt", "2.5e-2"}, 0, 0.025},
        {{"--fixed-dt", "+0.02"}, 0, 0.02}, {{"--fixed-dt", ".5"}, 0, 0.5},
        {{"--fixed-dt", "1."}, 0, 1.0},     {{"--fixed-dt", "1"}, 0, 1.0},
        {{"--fixed-dt", "1e-4"}, 0, 1e-4},  {{"--fixed-dt", "0.0001"}, 0, 1e-4},
    };
    // Each row gives one option, so the other column also checks that the option left out keeps
    // its default of 0.
    for (const Case& c : cases) {
        const auto result = Parse(c.arguments);
        // The last argument is the value, which names the failing row in the output.
        ASSERT_TRUE(result.Ok()) << c.arguments.back() << ": " << result.error;
        EXPECT_EQ(result.options.frames, c.frames) << c.arguments.back();
        EXPECT_DOUBLE_EQ(result.options.fixedDeltaTime, c.fixedDeltaTime) << c.arguments.back();
    }
}

TEST(CommandLineTest, UsageNamesTheProgramAndEveryOption) {
    const std::string usage = CommandLine::Usage("game");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(usage.rfind("Usage: game", 0), 0u);
    for (const char* option :
         {"--device", "--seed", "--frames", "--fixed-dt", "--screenshot", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

// Each case in a folder of its own under the system's temporary folder, removed afterwards.
class ScreenshotPathTest : public ::testing::Test {
protected:
    // Returns the reason why the path cannot be used, or an empty string when it can.
    static std::string Check(const std::filesystem::path& screenshot) {
        CommandLineOptions options;
        options.screenshotPath = screenshot.string();
        return CommandLine::CheckFiles(options);
    }

    // Must stay above the folder member: members are initialised in the order they are declared,
    // and the folder's path is read from this object.
    CodeBase::Testing::TestFolder scratch{"commandline"};
    const std::filesystem::path folder = scratch.Path();
};

TEST_F(ScreenshotPathTest, APathThatCannotBeWrittenIsNamedWithTheReason) {
    // The temporary stream closes at the end of the statement, so the file is on disk before any
    // check. It serves below as a parent that is not a folder.
    std::ofstream(folder / "file") << "x";
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    // Three ways to fail: the parent is missing, the path is itself a folder, or the parent is a
    // plain file. For the last one the reason is the system's own error text.
    const std::vector<Case> cases = {
        {folder / "missing" / "shot.png",
         "the folder '" + (folder / "missing").string() + "' does not exist"},
        {folder, "it is a folder"},
        {folder / "file" / "shot.png", "Not a directory"},
    };
    for (const Case& c : cases) {
        const std::string error = Check(c.path);
        // The error must begin with the option and the full path; the reason is looked for
        // separately below.
        EXPECT_EQ(error.rfind("--screenshot: '" + c.path.string() + "' cannot be written: ", 0), 0u)
            << "got '" << error << "'";
        EXPECT_NE(error.find(c.reason), std::string::npos)
            << "got '" << error << "', expected it to contain '" << c.reason << "'";
    }
    EXPECT_EQ(std::filesystem::directory_iterator(folder)->path(), folder / "file")
        << "nothing made";
}

TEST_F(ScreenshotPathTest, AWritablePathPassesAndIsLeftAsItWas) {
    EXPECT_EQ(CommandLine::CheckFiles(CommandLineOptions{}), "")
        << "no screenshot, nothing to check";

    // The folder exists but the file does not, so the check has to find out whether it could be
    // made without leaving it there.
    const std::filesystem::path fresh = folder / "new.png";
    EXPECT_EQ(Check(fresh), "");
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "the check leaves no file behind";

    const std::filesystem::path existing = folder / "old.png";
    // The old content shows whether the check opened the file in a way that empties it.
    std::ofstream(existing) << "an earlier shot";
    EXPECT_EQ(Check(existing), "");
    std::ifstream in(existing);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of reading the file.
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "an earlier shot") << "an existing file is not truncated by the check";
}

TEST(CommandLineTest, ParsesArgvAfterTheProgramName) {
    // The count of 3 includes the program name, which is skipped. This array has no null pointer
    // after its last element, so the count alone marks the end.
    const char* argv[] = {"game", "--frames", "5"};
    const auto result = CommandLine::Parse(3, argv);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.options.frames, 5);
}

}  // namespace
}  // namespace engine
