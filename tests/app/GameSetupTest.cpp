// What the game's executable asks of the platform, from its options.
#include <gtest/gtest.h>

#include "CodeBase/Data/Static/Constants/ScreenConstants.h"
#include "GameSetup.h"
#include "engine/core/BuildInfo.h"
#include "engine/platform/CommandLine.h"

namespace {

// The heads-up layout keeps its joysticks apart only on a window at least this large.
TEST(GameSetupTest, TheWindowCannotBeMadeSmallerThanTheGameIsLaidOutFor) {
    // Default options stand for a start without arguments, so the checks below pin the defaults.
    const engine::ApplicationSettings settings =
        GameApplicationSettings(engine::CommandLineOptions{});
    EXPECT_EQ(settings.minimumWidth, CodeBase::ScreenConstants::MinimumWidth);
    EXPECT_EQ(settings.minimumHeight, CodeBase::ScreenConstants::MinimumHeight);
    // The opening size may equal the minimum but not fall below it, or the window would start
    // smaller than its own lower limit.
    EXPECT_GE(settings.width, settings.minimumWidth);
    EXPECT_GE(settings.height, settings.minimumHeight);
    EXPECT_EQ(settings.title, engine::build::kName);
    EXPECT_FALSE(settings.hidden);
}

TEST(GameSetupTest, TheRunTicksEndsAndWritesItsScreenshotAsTheOptionsSay) {
    engine::CommandLineOptions options;
    options.fixedDeltaTime = 0.02;
    options.frames = 7;
    options.screenshotPath = "shot.png";
    const engine::ApplicationSettings settings = GameApplicationSettings(options);
    // Exact equality works on these doubles because both sides come from the same literal; a trip
    // through float would turn 0.02 into about 0.0199999996 and fail here.
    EXPECT_EQ(settings.fixedDeltaTime, 0.02);
    EXPECT_EQ(settings.maxFrames, 7);
    EXPECT_EQ(settings.screenshotPath, "shot.png");

    // A fresh options object is needed, since `options` still holds the values set above. Zero and
    // the empty path are what an unset option must give.
    const engine::ApplicationSettings real = GameApplicationSettings(engine::CommandLineOptions{});
    EXPECT_EQ(real.fixedDeltaTime, 0.0) << "the real frame time";
    EXPECT_EQ(real.maxFrames, 0) << "until the window closes";
    EXPECT_TRUE(real.screenshotPath.empty());
}

}  // namespace
