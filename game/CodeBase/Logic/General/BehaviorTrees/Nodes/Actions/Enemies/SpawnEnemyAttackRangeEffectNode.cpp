/*
 * Starts a range effect for an entity and reports at once whether it could be requested. Construct
 * stores the factory and the transform pool that Update relies on, so it has to run before the
 * first tick.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/SpawnEnemyAttackRangeEffectNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyAttackRangeEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void SpawnEnemyAttackRangeEffectNode::Construct(
    engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<IEnemyAttackRangeEffectFactory> factory) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _enemyAttackRangeEffectFactory = std::move(factory);
    _transformPool = _ecsService->GetPool<TransformComponent>();
}

BehaviorTreeNodeStatus SpawnEnemyAttackRangeEffectNode::Update() {
    int entity = -1;
    // The order matters: `entity` is a usable index only after the unpacking succeeds, and the
    // pool is read only once Has confirms the component.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_transformPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    if (transform == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // The task is detached, so Success means that the spawn was requested, not that the effect is
    // visible yet.
    _enemyAttackRangeEffectFactory->SpawnAsync(transform, _duration, _range).Forget();
    return BehaviorTreeNodeStatus::Success;
}

// `_range` and `_duration` are the node's only settings, and both stay 0 unless they are filled
// in.
void SpawnEnemyAttackRangeEffectNode::Reflect(
    engine::TypeBuilder<SpawnEnemyAttackRangeEffectNode>& type) {
    type.Field("_range", &SpawnEnemyAttackRangeEffectNode::_range)
        .Field("_duration", &SpawnEnemyAttackRangeEffectNode::_duration)
        .Base<ActionNode>();
}

ENGINE_REGISTER_NODE(SpawnEnemyAttackRangeEffectNode)

}  // namespace CodeBase
