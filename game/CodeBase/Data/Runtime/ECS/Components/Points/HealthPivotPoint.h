#pragma once

#include <utility>
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

// An anchor for a health indicator; nothing adds or reads it.
struct HealthPivotPoint {
    HealthPivotPoint() = default;
    explicit HealthPivotPoint(engine::Ref<engine::Transform> point) : _point(std::move(point)) {}

    const engine::Ref<engine::Transform>& Point() const noexcept { return _point; }

private:
    engine::Ref<engine::Transform> _point;
};

}  // namespace CodeBase
