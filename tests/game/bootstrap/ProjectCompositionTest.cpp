/*
 * Builds the project's container, or the whole game start, on a fresh engine and checks what comes
 * out of it: the frame rate, crash reporting, disposal order, shared services and the order in
 * which scenes open. Most tests go through StartProject, which needs an engine to exist first and
 * leaves disposal to the caller. Results that take time are observed by ticking the engine by
 * hand, so the number of ticks in a test is part of what it asserts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "CodeBase/Logic/General/Installers/GameInstaller.h"
#include "CodeBase/Logic/Scenes/Bootstrap/Installers/BootstrapSceneInstaller.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/input/Platform.h"
#include "engine/platform/CrashReporter.h"

namespace CodeBase {
namespace {

// Installs the bindings before starting the container. The caller disposes the result while its
// engine is still alive.
std::shared_ptr<engine::Container> StartProject() {
    auto container = engine::Container::Create();
    GameInstaller().InstallBindings(*container);
    container->Start();
    return container;
}

TEST(ProjectComposition, TheTargetFrameRateIsSixtyOnADeviceAndUntouchedInTheEditor) {
    struct Case {
        bool editor;
        int expected;
    };
    // Both cases run in one process, so the second also relies on a new engine not inheriting the
    // 60 set under the first; it must read -1 again.
    for (const Case c : {Case{false, 60}, Case{true, -1}}) {
        engine::EngineSettings settings;
        settings.isEditor = c.editor;
        engine::Engine engine(settings);
        auto project = StartProject();
        EXPECT_EQ(engine::Platform::TargetFrameRate(), c.expected) << "editor " << c.editor;
        // The rate is read a second time after the bootstrap scene's own installer has run in a
        // child container, so a scene binding that changed it would be caught too.
        auto bootstrap = project->CreateChild();
        BootstrapSceneInstaller().InstallBindings(*bootstrap);
        bootstrap->Start();
        EXPECT_EQ(engine::Platform::TargetFrameRate(), c.expected);
        // The child goes before the parent that it resolves from.
        bootstrap->Dispose();
        project->Dispose();
    }
}

TEST(ProjectComposition, CrashReportingTurnsOnOnlyWhenItsDependenciesAreAvailable) {
    for (const auto status : {engine::DependencyStatus::Available, engine::DependencyStatus::UnavailableMissing}) {
        engine::Engine engine;
        engine::LogCapture log;
        // The status has to be set before the project starts, since starting it is what leads to
        // the dependency check.
        engine::CrashReporter::DefaultInstance().SetDependencyStatusForTesting(status);
        auto project = StartProject();
        // Two frames give the check time to finish before its outcome is read.
        engine.Tick(0.02);
        engine.Tick(0.02);
        const bool available = status == engine::DependencyStatus::Available;
        EXPECT_EQ(engine::CrashReporter::DefaultInstance().IsReportingUncaughtExceptionsAsFatal(), available);
        // The missing status must be logged as exactly one error that carries its name, and the
        // available one must log no such error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "UnavailableMissing"), available ? 0 : 1);
        project->Dispose();
    }
}

TEST(ProjectComposition, TheProjectEndsItsEntityWorldSceneWindowAndInputServicesInThatOrder) {
    engine::Engine engine;
    auto project = StartProject();
    EXPECT_EQ(project->DisposalOrder(),
              (std::vector<std::string_view>{"EcsService", "SceneService", "WindowService",
                                             "InputService"}));
    project->Dispose();
}

TEST(ProjectComposition, TheProjectServicesAreSinglesOfTheProjectContainer) {
    engine::Engine engine;
    auto project = StartProject();
    auto scene = project->CreateChild();
    auto another = project->CreateChild();
    // Two sibling children are compared because a service bound once per scene would give each of
    // them its own instance and the pointers would differ.
    EXPECT_EQ(scene->Resolve<IEcsService>(), another->Resolve<IEcsService>());
    EXPECT_EQ(scene->Resolve<IWindowService>(), project->Resolve<IWindowService>());
    EXPECT_EQ(scene->Resolve<IAddressableService>(), another->Resolve<IAddressableService>());
    another->Dispose();
    scene->Dispose();
    project->Dispose();
}

}  // namespace
}  // namespace CodeBase

#include "CodeBase/Logic/Scenes/Bootstrap/GameStartup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneManager.h"

namespace CodeBase {
namespace {

TEST(GameStartup, BuildsTheProjectThenTheBootstrapSceneThenMain) {
    engine::Engine engine;
    std::vector<std::string> built;
    std::shared_ptr<engine::Container> seen;
    // The callback holds references to the locals above, so they have to outlive the ticks that
    // call it.
    auto project = GameStartup::Start(std::filesystem::path(BONEFALL_SOURCE_DIR) / "content",
                                      [&](engine::Scene& scene, std::shared_ptr<engine::Container> container) {
                                          built.push_back(scene.Name());
                                          seen = std::move(container);
                                      });
    ASSERT_NE(project, nullptr);
    EXPECT_NE(project->TryResolve<IEcsService>(), nullptr);
    engine.Tick(0.02);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveScene().Name(), "Bootstrap");
    // The callback has not run while Bootstrap is active; it runs once, for Main, and receives the
    // same container that Start returned.
    EXPECT_TRUE(built.empty());
    engine.Tick(0.02);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveScene().Name(), "Main");
    EXPECT_EQ(built, (std::vector<std::string>{"Main"}));
    EXPECT_EQ(seen, project);
}

}  // namespace
}  // namespace CodeBase
