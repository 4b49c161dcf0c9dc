#pragma once
// The camera before the fight: it drifts around the main camera's position at construction. A
// target is drawn at construction and then every 2 s after Enter, each axis a random offset in
// [-0.5, 0.5] (x, y, z in that order) from that start position; every frame the camera takes one
// smooth-damp step toward the target (smooth time 2 s, no speed limit, the frame's delta time),
// its velocity carried from frame to frame. Exit ends both subscriptions for good (the state is
// entered once per machine). Needs a main camera when constructed.

#include <cstdint>

#include "CodeBase/Logic/General/StateMachines/Core/BaseState.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace CodeBase {

class CameraIdleState final : public BaseState {
public:
    CameraIdleState();

    void Enter() override;
    void Exit() override;

private:
    void SetRandomPosition();
    void OnTime(std::int64_t tick);
    void OnUpdate(std::int64_t frame);

    static constexpr float _interval = 2.0f;
    static constexpr float _moveRange = 0.5f;
    engine::CompositeDisposable _compositeDisposable;
    engine::Vector3 _cameraStartPosition;
    engine::Ref<engine::Transform> _camera;
    engine::Vector3 _position;
    engine::Vector3 _velocity;
};

}  // namespace CodeBase
