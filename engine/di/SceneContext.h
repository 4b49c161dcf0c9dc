#pragma once
// SceneContext: the component that ties a container to a scene object's life. The scene's
// composition root puts one on an object of the scene (or, for the project container, on an
// object kept across loads); when that object is destroyed (the scene unloads, or the engine
// shuts down) the container is disposed. So "every object of the loaded scene is destroyed" also
// disposes the scene's container, before the scene-unloaded notification.

#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class Container;

class SceneContext final : public Component {
public:
    SceneContext() = default;

    void SetContainer(std::shared_ptr<Container> container) { container_ = std::move(container); }
    const std::shared_ptr<Container>& GetContainer() const noexcept { return container_; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Container> container_;
};

}  // namespace engine
