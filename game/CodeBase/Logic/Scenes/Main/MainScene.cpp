/*
 * Builds the main scene in two steps, first the camera from its template, then a child container
 * whose start creates the scene's services.
 */
#include "CodeBase/Logic/Scenes/Main/MainScene.h"

#include "CodeBase/Logic/Scenes/Main/Installers/MainSceneInstaller.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetError.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

std::shared_ptr<engine::Container> MainScene::Build(
    engine::Scene&, const std::shared_ptr<engine::Container>& projectContainer) {
    const auto camera = std::dynamic_pointer_cast<engine::SceneObject>(
        engine::AssetCatalogue::Instance().LoadNow(CameraTemplate));
    // The cast gives null when the asset is not a SceneObject, which ends the build before
    // anything is created.
    if (!camera) {
        throw engine::AssetError(std::string(CameraTemplate) + " is not an object template");
    }
    // Done before Start, so constructors run there can already find the camera.
    engine::Object::Instantiate(*camera);

    std::shared_ptr<engine::Container> container = projectContainer->CreateChild();
    engine::SceneObject::Create("Scene Context")
        ->AddComponent<engine::SceneContext>()
        ->SetContainer(container);
    // Bindings must be complete before Start, which creates from them.
    MainSceneInstaller().InstallBindings(*container);
    container->Start();
    return container;
}

}  // namespace CodeBase
