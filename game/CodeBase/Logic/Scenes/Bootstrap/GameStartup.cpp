/*
 * Links start-up to the two scenes through callbacks: Start only registers the scene builders, and
 * the scene manager runs them later. Both reach the project container through a weak pointer.
 */
#include "CodeBase/Logic/Scenes/Bootstrap/GameStartup.h"

#include "CodeBase/Data/Static/Constants/ScenesConstants.h"
#include "CodeBase/Logic/General/Installers/GameInstaller.h"
#include "CodeBase/Logic/Scenes/Bootstrap/Installers/BootstrapSceneInstaller.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

std::shared_ptr<engine::Container> GameStartup::Start(const std::filesystem::path& contentRoot, SceneBuilder buildMain) {
    // Comes before the container starts, so services created by project->Start() can already look
    // up assets.
    engine::AssetCatalogue::Instance().LoadCatalogue(contentRoot);

    std::shared_ptr<engine::Container> project = engine::Container::Create();
    GameInstaller().InstallBindings(*project);
    engine::SceneObject* holder = engine::SceneObject::Create("Project Context");
    // Without this the holder would go with the first scene change, taking its context with it.
    engine::SceneManager::Instance().DontDestroyOnLoad(holder);
    holder->AddComponent<engine::SceneContext>()->SetContainer(project);
    project->Start();

    auto& scenes = engine::SceneManager::Instance();
    // Keeps the stored callbacks from prolonging the container's life. Both use the result of
    // lock() directly, so the container must still be alive when a scene is built.
    std::weak_ptr<engine::Container> weakProject = project;
    scenes.RegisterScene(BootstrapSceneName, [weakProject](engine::Scene&) {
        std::shared_ptr<engine::Container> scene = weakProject.lock()->CreateChild();
        BootstrapSceneInstaller().InstallBindings(*scene);
        engine::SceneObject::Create("Scene Context")->AddComponent<engine::SceneContext>()->SetContainer(scene);
        scene->Start();
        engine::SceneManager::Instance().LoadScene(ScenesConstants::MainSceneName);
    });
    scenes.RegisterScene(ScenesConstants::MainSceneName, [weakProject, buildMain](engine::Scene& scene) {
        buildMain(scene, weakProject.lock());
    });
    scenes.LoadScene(BootstrapSceneName);
    return project;
}

}  // namespace CodeBase
