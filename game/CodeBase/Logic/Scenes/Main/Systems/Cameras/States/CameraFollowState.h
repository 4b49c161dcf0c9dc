#pragma once
// The camera during the fight. Every frame from Enter to Exit, for the first HeroTag entity (none:
// the frame is skipped; so is a hero without a live BodyCenterPoint): the camera is put at exactly
// CameraConstants::DistanceToTarget from the body centre along its current bearing from it (on the
// body centre when closer than 0.00001), then its rotation is interpolated (normalised linear
// interpolation) toward looking at the body centre with the world up, by t = clamp01(delta ×
// 0.8). Needs a main camera when constructed.

#include <cstdint>
#include <memory>

#include "CodeBase/Logic/General/StateMachines/Core/BaseState.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace CodeBase {

class IEcsService;
struct BodyCenterPoint;

class CameraFollowState final : public BaseState {
public:
    explicit CameraFollowState(const std::shared_ptr<IEcsService>& ecsService);

    void Enter() override;
    void Exit() override;

private:
    void OnUpdate(std::int64_t frame);
    void Move(const engine::Transform& target);
    void Rotate(const engine::Transform& target);

    engine::Ref<engine::Transform> _camera;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<BodyCenterPoint>> _bodyCenterPointPool;
    engine::DisposablePtr _disposable;
};

}  // namespace CodeBase
