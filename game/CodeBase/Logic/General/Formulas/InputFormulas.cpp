/*
 * Turns stick input into a ground direction seen from the main camera, and answers whether a
 * screen point lies over UI. The two hit tests both go through GetRaycastResults, which refills
 * the shared members.
 */
#include "CodeBase/Logic/General/Formulas/InputFormulas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"

namespace CodeBase {

namespace {
// Room for the hits of a crowded point, so that queries do not grow the list in play.
constexpr std::size_t kInitialResults = 32;
}  // namespace

InputFormulas::InputFormulas() {
    _raycastResults.reserve(kInitialResults);
}

engine::Vector3 InputFormulas::ConvertInputToDirection(engine::Vector2 input) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return engine::Vector3::Zero();
    }
    const engine::Transform* transform = camera->GetTransform();
    engine::Vector3 direction = engine::Vector3::Zero();
    // With the camera pitched 60 degrees down, forward is about (0, -0.87, 0.5). Input (1, 1) then
    // sums to (1, 0, 0.5), which normalises to about (0.89, 0, 0.45), so it leans sideways.
    if (input.y != 0.0f) {
        const engine::Vector3 forward = transform->Forward();
        direction += input.y * engine::Vector3(forward.x, 0.0f, forward.z);
    }
    if (input.x != 0.0f) {
        const engine::Vector3 right = transform->Right();
        direction += input.x * engine::Vector3(right.x, 0.0f, right.z);
    }
    const float length = direction.Magnitude();
    // Guards the division: the sum is zero for a centred stick, or for pure forward input under a
    // camera looking straight down.
    return length > engine::Vector3::kEpsilon ? direction / length : engine::Vector3::Zero();
}

bool InputFormulas::HasUI(engine::Vector3 clickPosition) {
    return !GetRaycastResults(clickPosition).empty();
}

// The reference is to the member list, so a later HasUI or HasClick changes what the caller holds.
const std::vector<engine::RaycastResult>& InputFormulas::GetRaycastResults(
    engine::Vector3 clickPosition) {
    _pointerEventData.position = engine::Vector2(clickPosition.x, clickPosition.y);
    engine::EventSystem::Current().RaycastAll(_pointerEventData.position, _raycastResults);
    return _raycastResults;
}

// A listed object counts wherever it stands among the hits, not just on top; an empty list gives
// false.
bool InputFormulas::HasClick(engine::Vector3 clickPosition,
                             const std::vector<engine::Ref<engine::SceneObject>>& objects) {
    for (const engine::RaycastResult& result : GetRaycastResults(clickPosition)) {
        for (const engine::Ref<engine::SceneObject>& object : objects) {
            if (result.gameObject == object) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace CodeBase
