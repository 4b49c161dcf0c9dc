#pragma once
// The game's start-up path. Start() reads the asset catalogue, builds and starts the project
// container (kept across scene loads on a "Project Context" object and disposed when the engine
// ends), registers the bootstrap scene and the main scene "Main", and asks for the bootstrap
// scene. At the start of the next frame the bootstrap scene builds its own container (a child of
// the project container) and asks for "Main", which is built one frame later by `buildMain`.

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace CodeBase {

class GameStartup {
public:
    static constexpr const char* BootstrapSceneName = "Bootstrap";
    using SceneBuilder = std::function<void(engine::Scene& scene, std::shared_ptr<engine::Container> projectContainer)>;

    // On the current engine; throws engine::AssetError when the catalogue is broken.
    static std::shared_ptr<engine::Container> Start(const std::filesystem::path& contentRoot, SceneBuilder buildMain);
};

}  // namespace CodeBase
