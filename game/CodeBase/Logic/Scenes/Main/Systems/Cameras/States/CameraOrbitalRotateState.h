#pragma once
// Orbits the camera around the hero's body centre on the camera input's rotation requests, from
// Enter to Exit: for a swipe delta d, p = camera position + camera right × (d.x × 85) + camera up
// × (d.y × 35); the camera is put at DistanceToTarget from the body centre toward p (on the body
// centre when p is within 0.00001 of it) and turned to look straight at it. Requests with no hero
// entity (or no live body centre) do nothing. No state tree of the game contains this state.

#include <memory>

#include "CodeBase/Logic/General/StateMachines/Core/BaseState.h"
#include "engine/core/Event.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace CodeBase {

class ICameraInputSystem;
class IEcsService;
struct BodyCenterPoint;

class CameraOrbitalRotateState final : public BaseState {
public:
    CameraOrbitalRotateState(std::shared_ptr<ICameraInputSystem> cameraInputSystem,
                             const std::shared_ptr<IEcsService>& ecsService);

    void Enter() override;
    void Exit() override;

private:
    void OnRotate(engine::Vector3 delta);

    std::shared_ptr<ICameraInputSystem> _cameraInputSystem;
    engine::Ref<engine::Transform> _camera;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<BodyCenterPoint>> _bodyCenterPoint;
    engine::DisposablePtr _disposable;
    engine::EventToken _onRotateToken = 0;
};

}  // namespace CodeBase
