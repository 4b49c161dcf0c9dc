#pragma once

#include <memory>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IAddressableService;
class IEcsService;
class ILevelProvider;

// The boss's safety jump to the level's boss jump point farthest from the first hero (as
// TransformExtensions::GetFarthest measures distance; the zero vector without a hero). The jump
// points are those of the level registered when the node is constructed.
//
// A jump is identified by `_time`, the time spent in it (0 between jumps). Its first tick shows
// the take-off effect ("SkeletonKingJumpEffect") at the boss, fixes the start and end points and
// switches the navigation agent off. Each tick with `_time` below `_duration` places the boss at
// progress s = `_time` / `_duration` clamped to 0..1 between the points on x and z, at the take-off
// height plus `_height` × the curve's value at the unclamped progress clamped to 0..1, adds the
// frame time to `_time` and returns Running. The first tick at or after `_duration` ends the jump:
// `_time` 0, the agent on again (it takes over from the transform), Success; it does not move the
// boss. A jump whose node stops being ticked stays half done and continues when ticked again.
// Failure when the owner is gone or has no transform. Effects are instantiated at their point with
// no rotation and no parent, destroyed 2 s later, and not awaited.
//
// With no live jump point (a level without any, or none registered when the node was
// constructed) the boss jumps in place.
class SkeletonKingSafetyJumpNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
                   std::shared_ptr<ILevelProvider> levelProvider,
                   std::shared_ptr<IAddressableService> addressableService);
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<SkeletonKingSafetyJumpNode>& type);

private:
    engine::Vector3 GetPoint(const engine::Vector3& currentPosition) const;
    static engine::Task<> SpawnJumpEffectAsync(
        std::shared_ptr<IAddressableService> addressableService, engine::Vector3 position);

    float _height = 0.0f;
    float _duration = 0.0f;
    engine::AnimationCurve _curve;

    std::shared_ptr<IEcsService> _ecsService;
    engine::PackedEntity _packedEntity;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<NavigationAgentComponent>> _navigationAgentPool;
    std::vector<engine::Ref<engine::Transform>> _points;
    engine::Vector3 _startJumpPoint;
    engine::Vector3 _endJumpPoint;
    float _time = 0.0f;
    std::shared_ptr<IAddressableService> _addressableService;
};

}  // namespace CodeBase
