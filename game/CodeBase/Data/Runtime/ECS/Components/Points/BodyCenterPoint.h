#pragma once

#include <utility>
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

// The hero's body centre, followed by the camera.
struct BodyCenterPoint {
    BodyCenterPoint() = default;
    explicit BodyCenterPoint(engine::Ref<engine::Transform> point) : _point(std::move(point)) {}

    const engine::Ref<engine::Transform>& Point() const noexcept { return _point; }

private:
    engine::Ref<engine::Transform> _point;
};

}  // namespace CodeBase
