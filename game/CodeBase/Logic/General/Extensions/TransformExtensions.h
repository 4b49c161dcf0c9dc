#pragma once
// Farthest and nearest transforms from a point, by the planar distance on the x and y axes only
// (z is ignored). Ties keep the earlier element; an empty collection gives none. The elements
// must be present (live transforms).

#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

class TransformExtensions {
public:
    TransformExtensions() = delete;

    static engine::Ref<engine::Transform> GetFarthest(
        std::span<const engine::Ref<engine::Transform>> transforms,
        const engine::Vector3& targetPoint);
    static engine::Ref<engine::Transform> GetNearby(
        const std::vector<engine::Ref<engine::Transform>>& transforms,
        const engine::Vector3& targetPoint);
};

}  // namespace CodeBase
