#include "GameSetup.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "CodeBase/Data/Static/Constants/ScreenConstants.h"
#include "CodeBase/Logic/Scenes/Bootstrap/GameStartup.h"
#include "CodeBase/Logic/Scenes/Main/MainScene.h"
#include "engine/assets/AssetError.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

// The game's assets: a "content" folder beside the executable when there is one (an installed
// game), otherwise the source tree's.
std::filesystem::path ContentRoot(const char* executable) {
    std::error_code ignored;
    const std::filesystem::path beside =
        std::filesystem::path(executable).parent_path() / "content";
    if (std::filesystem::is_regular_file(beside / "catalogue.json", ignored)) {
        return beside;
    }
    return std::filesystem::path(BONEFALL_CONTENT_DIR);
}

}  // namespace

engine::ApplicationSettings GameApplicationSettings(const engine::CommandLineOptions& options) {
    engine::ApplicationSettings settings;
    settings.title = engine::build::kName;
    settings.minimumWidth = CodeBase::ScreenConstants::MinimumWidth;
    settings.minimumHeight = CodeBase::ScreenConstants::MinimumHeight;
    settings.fixedDeltaTime = options.fixedDeltaTime;
    settings.maxFrames = options.frames;
    settings.screenshotPath = options.screenshotPath;
    return settings;
}

bool SetUpGame(engine::Engine&, const char* executable) {
    try {
        CodeBase::GameStartup::Start(
            ContentRoot(executable),
            [](engine::Scene& scene, std::shared_ptr<engine::Container> project) {
                CodeBase::MainScene::Build(scene, project);
            });
    } catch (const engine::AssetError& error) {
        std::fprintf(stderr, "The game's content cannot be read: %s\n",
                     engine::CutMessage(error.what()).c_str());
        return false;
    } catch (const std::exception& error) {
        // Whatever else stops the start (a failure no reader turned into an AssetError) ends the
        // run the same way, never as an uncaught exception.
        std::fprintf(stderr, "The game cannot start: %s\n",
                     engine::CutMessage(error.what()).c_str());
        return false;
    }
    return true;
}
