#pragma once
// The main scene's builder, run when scene "Main" loads. It instantiates the scene's camera from
// the catalogue's "MainSceneCamera" template (the main camera, placed 50 units from the level's
// hero point at 50 degrees above it, where the fight camera will keep it, with its projection
// blended to orthographic), then makes the scene's container as a child of the project
// container, puts it on a "Scene Context" object (so the container is disposed when the scene
// unloads), runs MainSceneInstaller and starts the container. Throws engine::AssetError when the
// camera template cannot be loaded; then no container is made.

#include <memory>

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace CodeBase {

class MainScene {
public:
    static constexpr const char* CameraTemplate = "MainSceneCamera";

    // Returns the scene's container.
    static std::shared_ptr<engine::Container> Build(
        engine::Scene& scene, const std::shared_ptr<engine::Container>& projectContainer);
};

}  // namespace CodeBase
