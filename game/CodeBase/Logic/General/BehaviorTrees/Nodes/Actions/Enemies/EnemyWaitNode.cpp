/*
 * Measures a span of game time across ticks while watching the owner's health. The start time is
 * taken on the first tick of a wait, and each ending, by death or by elapsed time, clears the flag
 * so that the next tick begins a new wait.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyWaitNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"

namespace CodeBase {

void EnemyWaitNode::Construct(engine::PackedEntity packedEntity,
                              std::shared_ptr<IEcsService> ecsService) {
    PackedEntity = packedEntity;
    EcsService = std::move(ecsService);
    HealthParametersPool = EcsService->GetPool<HealthParameters>();
}

BehaviorTreeNodeStatus EnemyWaitNode::Update() {
    int entity = -1;
    // Checked before the timer, so death wins over a wait that would run out on the same tick.
    if (EcsService->TryUnpackEntity(PackedEntity, entity) && HealthParametersPool->Has(entity) &&
        HealthParametersPool->Get(entity).CurrentHealth == 0) {
        _isWaiting = false;
        return BehaviorTreeNodeStatus::Failure;
    }
    if (!_isWaiting) {
        _startTime = engine::Time::GameTime();
        _isWaiting = true;
    }
    // The test also runs on the tick that starts the wait, so a `_seconds` of 0 succeeds without
    // ever returning Running.
    if (engine::Time::GameTime() - _startTime >= _seconds) {
        _isWaiting = false;
        return BehaviorTreeNodeStatus::Success;
    }
    return BehaviorTreeNodeStatus::Running;
}

void EnemyWaitNode::Reflect(engine::TypeBuilder<EnemyWaitNode>& type) {
    type.Field("_seconds", &EnemyWaitNode::_seconds).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(EnemyWaitNode)

}  // namespace CodeBase
