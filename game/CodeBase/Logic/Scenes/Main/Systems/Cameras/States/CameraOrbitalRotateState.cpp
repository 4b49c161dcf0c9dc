/*
 * Moves the camera over a sphere around the hero in response to rotation events. Enter attaches
 * OnRotate to the camera input and Exit detaches it, so there is no per-frame work and the camera
 * stays still between swipe steps.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/States/CameraOrbitalRotateState.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Points/BodyCenterPoint.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Static/Constants/CameraConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Cameras/ICameraInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/MainCamera.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

CameraOrbitalRotateState::CameraOrbitalRotateState(
    std::shared_ptr<ICameraInputSystem> cameraInputSystem,
    const std::shared_ptr<IEcsService>& ecsService)
    : _cameraInputSystem(std::move(cameraInputSystem)),
      _camera(MainCamera::Transform()),
      _heroFilter(ecsService->GetFilter<HeroTag>().End(512)),
      _bodyCenterPoint(ecsService->GetPool<BodyCenterPoint>()) {}

void CameraOrbitalRotateState::Enter() {
    // The token is the only means Exit has of removing this handler, which captures this.
    _onRotateToken =
        _cameraInputSystem->OnRotate().Add([this](engine::Vector3 delta) { OnRotate(delta); });
}

void CameraOrbitalRotateState::Exit() {
    _cameraInputSystem->OnRotate().Remove(_onRotateToken);
    _onRotateToken = 0;
}

void CameraOrbitalRotateState::OnRotate(engine::Vector3 delta) {
    if (_heroFilter->GetEntitiesCount() == 0 || !_camera) {
        return;
    }
    const int hero = (*_heroFilter)[0];
    // Has comes first because Get is only meant for an entity that holds the component; the point
    // itself may still be empty.
    if (!_bodyCenterPoint->Has(hero) || !_bodyCenterPoint->Get(hero).Point()) {
        return;
    }
    const engine::Vector3 target = _bodyCenterPoint->Get(hero).Point()->Position();
    // The step is taken along the camera's own axes, so a swipe follows the screen whatever the
    // current view. The factors make a horizontal swipe count for more than an equal vertical one.
    const engine::Vector3 point = _camera->Position() + _camera->Right() * (delta.x * 85.0f) +
                                  _camera->Up() * (delta.y * 35.0f);
    const engine::Vector3 offset = point - target;
    const float distance = offset.Magnitude();
    const engine::Vector3 direction =
        distance > 0.00001f ? offset / distance : engine::Vector3::Zero();
    // Projects the shifted point back onto the sphere. With the target at the origin, the camera
    // at (0, 0, -10) facing it and d.x = 0.1, the point is (8.5, 0, -10), its length about 13.12
    // and the direction about (0.65, 0, -0.76).
    _camera->SetPosition(target + direction * CameraConstants::DistanceToTarget);
    // Done after the move, since the view direction depends on the final position.
    _camera->LookAt(target);
}

}  // namespace CodeBase
