/*
 * Keeps the camera at a fixed distance from the hero while turning it gradually toward them. Enter
 * opens a per-frame subscription and Exit closes it; each frame OnUpdate finds a usable target,
 * then calls Move and Rotate in that order.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/States/CameraFollowState.h"

#include "CodeBase/Data/Runtime/ECS/Components/Points/BodyCenterPoint.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Static/Constants/CameraConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/MainCamera.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

CameraFollowState::CameraFollowState(const std::shared_ptr<IEcsService>& ecsService)
    : _camera(MainCamera::Transform()),
      _heroFilter(ecsService->GetFilter<HeroTag>().End(512)),
      _bodyCenterPointPool(ecsService->GetPool<BodyCenterPoint>()) {}

void CameraFollowState::Enter() {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void CameraFollowState::Exit() {
    // Safe to call without a prior Enter, and the cleared handle lets a later Enter subscribe
    // afresh.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void CameraFollowState::OnUpdate(std::int64_t) {
    // The count is tested before the filter is indexed below, and the camera reference is tested
    // again each frame because its object may be gone since construction.
    if (_heroFilter->GetEntitiesCount() == 0 || !_camera) {
        return;
    }
    const int hero = (*_heroFilter)[0];
    if (!_bodyCenterPointPool->Has(hero)) {
        return;
    }
    const engine::Ref<engine::Transform>& target = _bodyCenterPointPool->Get(hero).Point();
    if (!target) {
        return;
    }
    // Move goes first because Rotate computes its view direction from the camera's new position.
    Move(*target);
    Rotate(*target);
}

void CameraFollowState::Move(const engine::Transform& target) {
    const engine::Vector3 targetPosition = target.Position();
    const engine::Vector3 offset = _camera->Position() - targetPosition;
    const float distance = offset.Magnitude();
    // Dividing by the length keeps only the bearing. With the target at the origin and the camera
    // at (0, 3, 4), the distance is 5 and the direction (0, 0.6, 0.8). The threshold avoids
    // dividing by a length near zero.
    const engine::Vector3 direction =
        distance > 0.00001f ? offset / distance : engine::Vector3::Zero();
    _camera->SetPosition(targetPosition + direction * CameraConstants::DistanceToTarget);
}

void CameraFollowState::Rotate(const engine::Transform& target) {
    const engine::Quaternion look = engine::Quaternion::LookRotation(
        target.Position() - _camera->Position(), engine::Vector3::Up());
    // A 0.02 s frame gives t = 0.016, so the view closes about 1.6% of the gap and trails a moving
    // hero. The clamp takes effect from 1.25 s, where the turn completes in one step.
    const float t = engine::Mathf::Clamp01(engine::Time::DeltaTime() * 0.8f);
    _camera->SetRotation(engine::Quaternion::Lerp(_camera->Rotation(), look, t));
}

}  // namespace CodeBase
