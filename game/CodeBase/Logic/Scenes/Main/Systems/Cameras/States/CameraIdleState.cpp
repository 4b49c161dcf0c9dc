/*
 * Drifts the camera between random targets near its starting point. An interval subscription
 * replaces the target and a per-frame one moves toward it, with _position as the link between
 * them.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/States/CameraIdleState.h"

#include "CodeBase/Logic/Scenes/Main/Systems/Cameras/MainCamera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

CameraIdleState::CameraIdleState() : _camera(MainCamera::Transform()) {
    _cameraStartPosition = _camera->Position();
    // Needs _cameraStartPosition set first, and gives OnUpdate a target before the first interval
    // tick.
    SetRandomPosition();
}

void CameraIdleState::Enter() {
    _compositeDisposable.Add(engine::Observable::Interval(_interval).Subscribe(
        [this](std::int64_t tick) { OnTime(tick); }));
    _compositeDisposable.Add(engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); }));
}

void CameraIdleState::Exit() {
    _compositeDisposable.Dispose();
}

void CameraIdleState::SetRandomPosition() {
    const float x = engine::Random::Range(-_moveRange, _moveRange);
    const float y = engine::Random::Range(-_moveRange, _moveRange);
    const float z = engine::Random::Range(-_moveRange, _moveRange);
    // Offsets are taken from the fixed start, not the current position, so the drift cannot wander
    // off. A start of (0, 5, -10) with offsets (0.5, -0.5, 0.2) gives (0.5, 4.5, -9.8).
    _position = _cameraStartPosition + engine::Vector3(x, y, z);
}

void CameraIdleState::OnTime(std::int64_t) {
    SetRandomPosition();
}

void CameraIdleState::OnUpdate(std::int64_t) {
    if (!_camera) {
        return;
    }
    // SmoothDamp updates _velocity in place; keeping it between frames lets the camera curve
    // toward a new target without a sudden stop.
    _camera->SetPosition(engine::Vector3::SmoothDamp(_camera->Position(), _position, _velocity,
                                                     2.0f, engine::Mathf::Infinity(),
                                                     engine::Time::DeltaTime()));
}

}  // namespace CodeBase
