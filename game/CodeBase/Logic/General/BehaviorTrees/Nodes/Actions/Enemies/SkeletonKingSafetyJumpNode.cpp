/*
 * Moves the owner's transform along an arc over several ticks, one step per Update call. Construct
 * has to run first, because it caches the pools, the hero filter and the jump points. Update then
 * uses `_time` as its only phase marker: zero starts a jump, a value below `_duration` moves the
 * boss, and anything else finishes. GetPoint is asked once at the start, so a hero who moves
 * during the jump does not shift the landing point.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/SkeletonKingSafetyJumpNode.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Objects/Levels/ILevelProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic/General/Extensions/TransformExtensions.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

void SkeletonKingSafetyJumpNode::Construct(
    engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<ILevelProvider> levelProvider,
    std::shared_ptr<IAddressableService> addressableService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _addressableService = std::move(addressableService);
    _heroFilter = _ecsService->GetFilter<HeroTag>().End(512);
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _navigationAgentPool = _ecsService->GetPool<NavigationAgentComponent>();
    // Without a level `_points` is left as it was, empty on a first call, and GetPoint then falls
    // back to the boss's own position.
    if (const LevelMediator* level = levelProvider->Level().Value().Get()) {
        _points = level->SkeletonBossJumpPoints();
    }
}

BehaviorTreeNodeStatus SkeletonKingSafetyJumpNode::Update() {
    int entity = -1;
    // These checks come before `_time` is touched, so a failed tick leaves the progress of a jump
    // unchanged.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_transformPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    if (transform == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // The agent is optional: an owner without one still jumps, and only the switching off and on
    // is skipped.
    engine::NavigationAgent* agent = _navigationAgentPool->Has(entity)
                                         ? _navigationAgentPool->Get(entity).NavigationAgent().Get()
                                         : nullptr;

    if (_time == 0.0f) {
        SpawnJumpEffectAsync(_addressableService, transform->Position()).Forget();
        // The start point has to be stored first, since GetPoint hands it back when there is no
        // point to jump to.
        _startJumpPoint = transform->Position();
        _endJumpPoint = GetPoint(_startJumpPoint);
        if (agent != nullptr) {
            agent->SetEnabled(false);
        }
    }

    // A `_duration` of 0 skips this block, which avoids a division by zero and lets the jump start
    // and succeed in one tick. With `_duration` 1 and frames of 0.25 s, four ticks return Running
    // and the fifth returns Success.
    if (_time < _duration) {
        const float t = _time / _duration;
        const float s = engine::Mathf::Clamp01(t);
        const float h = engine::Mathf::Clamp01(_curve.Evaluate(t));
        // The end point's y is not used. From x 2 to x 10 at s 0.25 the boss stands at x 4, and
        // with `_height` 3 and h 0.5 it is 1.5 above the start.
        transform->SetPosition({_startJumpPoint.x + s * (_endJumpPoint.x - _startJumpPoint.x),
                                _startJumpPoint.y + _height * h,
                                _startJumpPoint.z + s * (_endJumpPoint.z - _startJumpPoint.z)});
        // Time is added after the move, so the first tick places the boss at progress 0.
        _time += engine::Time::DeltaTime();
        return BehaviorTreeNodeStatus::Running;
    }

    _time = 0.0f;
    if (agent != nullptr) {
        agent->SetEnabled(true);
    }
    return BehaviorTreeNodeStatus::Success;
}

engine::Vector3 SkeletonKingSafetyJumpNode::GetPoint(const engine::Vector3& currentPosition) const {
    if (_heroFilter->GetEntitiesCount() == 0) {
        return engine::Vector3::Zero();
    }
    const int hero = (*_heroFilter)[0];
    const engine::Transform* heroTransform =
        _transformPool->Has(hero) ? _transformPool->Get(hero).Transform().Get() : nullptr;
    if (heroTransform == nullptr) {
        return engine::Vector3::Zero();
    }
    // Points may be gone by the time of the jump, so only references that still hold a transform
    // are compared.
    std::vector<engine::Ref<engine::Transform>> points;
    points.reserve(_points.size());
    for (const engine::Ref<engine::Transform>& point : _points) {
        if (point) {
            points.push_back(point);
        }
    }
    const engine::Ref<engine::Transform> farthest =
        TransformExtensions::GetFarthest(points, heroTransform->Position());
    return farthest ? farthest->Position() : currentPosition;
}

// The parameters are taken by value because the caller does not await the task: they must outlive
// the call while the load is pending.
engine::Task<> SkeletonKingSafetyJumpNode::SpawnJumpEffectAsync(
    std::shared_ptr<IAddressableService> addressableService, engine::Vector3 position) {
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await addressableService->LoadAsync<engine::SceneObject>(
            AddressableConstants::SkeletonKingJumpEffect);
    if (!prefab) {
        throw engine::InvalidOperationException(std::string("No object template under the key \"") +
                                                AddressableConstants::SkeletonKingJumpEffect +
                                                "\"");
    }
    engine::SceneObject* instance =
        engine::Object::Instantiate(*prefab, position, engine::Quaternion::Identity());
    engine::Object::Destroy(instance, 2.0f);
}

// Only the tuning values are registered; the state of a running jump, such as `_time`, is not.
void SkeletonKingSafetyJumpNode::Reflect(engine::TypeBuilder<SkeletonKingSafetyJumpNode>& type) {
    type.Field("_height", &SkeletonKingSafetyJumpNode::_height)
        .Field("_duration", &SkeletonKingSafetyJumpNode::_duration)
        .Field("_curve", &SkeletonKingSafetyJumpNode::_curve)
        .Base<ActionNode>();
}

ENGINE_REGISTER_NODE(SkeletonKingSafetyJumpNode)

}  // namespace CodeBase
