/*
 * Finds the farthest or nearest transform in one linear pass, keeping the best distance so far;
 * both searches measure through the same helper.
 */
#include "CodeBase/Logic/General/Extensions/TransformExtensions.h"

#include <cmath>
#include <limits>

namespace CodeBase {

namespace {

// The points (0, 0, 9) and (3, 4, 0) are 5 apart here, since z plays no part.
float PlanarDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

engine::Ref<engine::Transform> TransformExtensions::GetFarthest(
    std::span<const engine::Ref<engine::Transform>> transforms,
    const engine::Vector3& targetPoint) {
    if (transforms.empty()) {
        return nullptr;
    }
    // Starting from the first element gives a result even when no comparison below holds, as when
    // every distance is NaN.
    engine::Ref<engine::Transform> farthest = transforms.front();
    // Lies below every distance, so that an element exactly at the target, at distance 0, can
    // still win.
    float bestDistance = -std::numeric_limits<float>::max();
    for (const engine::Ref<engine::Transform>& transform : transforms) {
        const float distance = PlanarDistance(transform->Position(), targetPoint);
        // Strict, so distances of 2, 5, 5 give the element at index 1; with >= the last one would
        // win.
        if (distance > bestDistance) {
            farthest = transform;
            bestDistance = distance;
        }
    }
    return farthest;
}

engine::Ref<engine::Transform> TransformExtensions::GetNearby(
    const std::vector<engine::Ref<engine::Transform>>& transforms,
    const engine::Vector3& targetPoint) {
    if (transforms.empty()) {
        return nullptr;
    }
    engine::Ref<engine::Transform> nearest = transforms.front();
    // An infinite distance is not below this start value, so it never replaces the first element.
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Ref<engine::Transform>& transform : transforms) {
        const float distance = PlanarDistance(transform->Position(), targetPoint);
        if (distance < bestDistance) {
            nearest = transform;
            bestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace CodeBase
