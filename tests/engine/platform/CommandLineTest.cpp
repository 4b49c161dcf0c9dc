#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CommandLine.h"

namespace engine {
namespace {

CommandLine::Result Parse(std::vector<std::string_view> arguments) {
    return CommandLine::Parse(arguments);
}

TEST(CommandLineTest, ReadsEveryOption) {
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
    EXPECT_FALSE(none.options.seed.has_value());
    EXPECT_EQ(none.options.frames, 0);
    EXPECT_EQ(none.options.fixedDeltaTime, 0.0);
    EXPECT_TRUE(none.options.screenshotPath.empty());

    const auto twice = Parse({"--seed", "1", "--seed=0", "--help", "--version"});
    ASSERT_TRUE(twice.Ok());
    EXPECT_EQ(twice.options.seed, 0u);
    EXPECT_TRUE(twice.options.help);
    EXPECT_TRUE(twice.options.version);
}

TEST(CommandLineTest, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--device=yes"}, "option '--device' takes no value"},
        {{"--seed"}, "option '--seed' needs a value"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number"},
        {{"--seed", "12ab"}, "--seed: '12ab' is not a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is not"},
        {{"--frames", "0"}, "--frames: '0' is not a whole number of at least 1"},
        {{"--frames", "2.5"}, "--frames: '2.5' is not"},
        {{"--frames", "99999999999"}, "--frames: '99999999999' is not"},
        {{"--frames="}, "--frames: '' is not"},
        {{"--fixed-dt", "0"}, "--fixed-dt: '0' is not a number of seconds above 0"},
        {{"--fixed-dt", "-0.5"}, "--fixed-dt: '-0.5' is not"},
        {{"--fixed-dt", "2"}, "--fixed-dt: '2' is not"},
        {{"--fixed-dt", "nan"}, "--fixed-dt: 'nan' is not"},
        {{"--fixed-dt", "0.02s"}, "--fixed-dt: '0.02s' is not"},
        {{"--screenshot="}, "--screenshot: the file name is empty"},
        {{"--frames", "3", "--fixed-dt"}, "option '--fixed-dt' needs a value"},
    };
    for (const Case& c : cases) {
        const auto result = Parse(c.arguments);
        EXPECT_FALSE(result.Ok()) << c.message;
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << "got '" << result.error << "', expected it to contain '" << c.message << "'";
    }
}

TEST(CommandLineTest, UsageNamesTheProgramAndEveryOption) {
    const std::string usage = CommandLine::Usage("game");
    EXPECT_EQ(usage.rfind("Usage: game", 0), 0u);
    for (const char* option :
         {"--device", "--seed", "--frames", "--fixed-dt", "--screenshot", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(CommandLineTest, ParsesArgvAfterTheProgramName) {
    const char* argv[] = {"game", "--frames", "5"};
    const auto result = CommandLine::Parse(3, argv);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.options.frames, 5);
}

}  // namespace
}  // namespace engine
