#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace CodeBase {

class ISceneObjectComponentProvider {
public:
    virtual ~ISceneObjectComponentProvider() = default;

    // Adds a SceneObjectComponent holding `sceneObject` (an empty reference is kept as it is).
    virtual void Provide(int entity, const engine::Ref<engine::SceneObject>& sceneObject) = 0;
};

}  // namespace CodeBase
