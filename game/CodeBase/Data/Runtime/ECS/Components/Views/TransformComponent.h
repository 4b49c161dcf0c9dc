#pragma once

#include <utility>
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

// The root transform of an actor's or a block's scene object.
struct TransformComponent {
    TransformComponent() = default;
    explicit TransformComponent(engine::Ref<engine::Transform> transform) : _transform(std::move(transform)) {}

    const engine::Ref<engine::Transform>& Transform() const noexcept { return _transform; }

private:
    engine::Ref<engine::Transform> _transform;
};

}  // namespace CodeBase
