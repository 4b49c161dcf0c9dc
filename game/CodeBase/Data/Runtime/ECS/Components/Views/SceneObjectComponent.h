#pragma once

#include <utility>
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

// An actor's or a block's engine scene object.
struct SceneObjectComponent {
    SceneObjectComponent() = default;
    explicit SceneObjectComponent(engine::Ref<engine::SceneObject> sceneObject) : _sceneObject(std::move(sceneObject)) {}

    const engine::Ref<engine::SceneObject>& SceneObject() const noexcept { return _sceneObject; }

private:
    engine::Ref<engine::SceneObject> _sceneObject;
};

}  // namespace CodeBase
