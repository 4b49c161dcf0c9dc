#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace CodeBase {

class ITransformComponentProvider {
public:
    virtual ~ITransformComponentProvider() = default;

    // Adds a TransformComponent holding `transform` (an empty reference is kept as it is).
    virtual void Provide(int entity, const engine::Ref<engine::Transform>& transform) = 0;
};

}  // namespace CodeBase
