/*
 * Carries the hero along a dash spread over several ticks, keeping the end point, start time and
 * smoothing velocity in the node between them. Update tells a fresh run from a continued one by
 * the frame stored at its last tick and sets the dash up only on a fresh one. Construct must come
 * first, since it fetches the pools Update reads.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroDashNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void HeroDashNode::Construct(engine::PackedEntity packedEntity,
                             std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _navigationAgentPool = _ecsService->GetPool<NavigationAgentComponent>();
}

BehaviorTreeNodeStatus HeroDashNode::Update() {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    engine::NavigationAgent* agent = _navigationAgentPool->Get(entity).NavigationAgent().Get();

    // _frame must be read here before it is stamped below, because the test needs the frame of the
    // previous tick.
    if (!IsContinuation(_frame) && transform != nullptr) {
        _endPosition = transform->Position() + transform->Forward() * _distance;
        // SmoothDamp keeps its speed in _velocity from tick to tick; a leftover from an earlier
        // dash would carry over into this one.
        _velocity = engine::Vector3::Zero();
        _time = engine::Time::GameTime();
        _isDash = true;
    }
    _frame = CurrentFrame();

    if (!_isDash) {
        return BehaviorTreeNodeStatus::Success;
    }
    // With a start at 10.0 and _duration 0.5, ticks before 10.5 move the agent and return Running;
    // the first at 10.5 or later succeeds.
    if (engine::Time::GameTime() < _time + _duration) {
        if (transform != nullptr && agent != nullptr) {
            agent->SetNextPosition(engine::Vector3::SmoothDamp(
                transform->Position(), _endPosition, _velocity, _duration,
                engine::Mathf::Infinity(), engine::Time::DeltaTime()));
        }
        return BehaviorTreeNodeStatus::Running;
    }
    return BehaviorTreeNodeStatus::Success;
}

void HeroDashNode::Reflect(engine::TypeBuilder<HeroDashNode>& type) {
    type.Field("_distance", &HeroDashNode::_distance)
        .Field("_duration", &HeroDashNode::_duration)
        .Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HeroDashNode)

}  // namespace CodeBase
