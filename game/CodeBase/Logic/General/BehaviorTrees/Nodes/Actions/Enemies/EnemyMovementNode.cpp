/*
 * Moves the owner by one step per tick toward the first hero, reading both positions afresh so
 * that the path bends with a moving hero. The step goes through the navigation agent and not
 * straight to the transform. No progress is stored in the node; the chase lasts as long as the
 * tree keeps ticking it.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyMovementNode.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void EnemyMovementNode::Construct(engine::PackedEntity packedEntity,
                                  std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _heroFilter = _ecsService->GetFilter<HeroTag>().End(512);
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _navigationAgentPool = _ecsService->GetPool<NavigationAgentComponent>();
}

BehaviorTreeNodeStatus EnemyMovementNode::Update() {
    int entity = -1;
    // Guards the read of filter index 0 below, and the unpack must succeed before `entity` is used
    // on the pools.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) ||
        _heroFilter->GetEntitiesCount() == 0) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    const engine::Transform* heroTransform =
        _transformPool->Get((*_heroFilter)[0]).Transform().Get();
    engine::NavigationAgent* agent = _navigationAgentPool->Get(entity).NavigationAgent().Get();
    if (transform == nullptr || heroTransform == nullptr || agent == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // Scaling by frame time makes the pace independent of the frame rate. With a `_speed` of 3 and
    // a frame of 0.02 s the step is 0.06, so a hero 0.05 away is reached exactly and not overshot.
    agent->SetNextPosition(engine::Vector3::MoveTowards(
        transform->Position(), heroTransform->Position(), _speed * engine::Time::DeltaTime()));
    // Success means that a step was requested, not that the hero has been reached; a parent that
    // needs arrival has to test the distance separately.
    return BehaviorTreeNodeStatus::Success;
}

void EnemyMovementNode::Reflect(engine::TypeBuilder<EnemyMovementNode>& type) {
    type.Field("_speed", &EnemyMovementNode::_speed).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(EnemyMovementNode)

}  // namespace CodeBase
