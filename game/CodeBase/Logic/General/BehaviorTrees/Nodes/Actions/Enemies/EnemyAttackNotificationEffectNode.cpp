/*
 * Starts an attack notification effect at the owner's transform, with the duration and range set
 * in the tree file. Construct stores the factory and the transform pool; each tick then goes from
 * packed entity to component to transform, and fails if a step finds nothing.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyAttackNotificationEffectNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyAttackNotificationEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void EnemyAttackNotificationEffectNode::Construct(
    engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<IEnemyAttackNotificationEffectFactory> factory) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _enemyAttackNotificationEffectFactory = std::move(factory);
    _transformPool = _ecsService->GetPool<TransformComponent>();
}

BehaviorTreeNodeStatus EnemyAttackNotificationEffectNode::Update() {
    int entity = -1;
    // The order matters: the pool is asked only after unpacking has succeeded, so it is not
    // queried with the placeholder -1.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_transformPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    // The component can still be there when its transform is not, so this needs its own test.
    if (transform == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // The spawn is not awaited: Success means it was started, and a further tick starts another.
    _enemyAttackNotificationEffectFactory->SpawnAsync(transform, _duration, _range).Forget();
    return BehaviorTreeNodeStatus::Success;
}

void EnemyAttackNotificationEffectNode::Reflect(
    engine::TypeBuilder<EnemyAttackNotificationEffectNode>& type) {
    type.Field("_duration", &EnemyAttackNotificationEffectNode::_duration)
        .Field("_range", &EnemyAttackNotificationEffectNode::_range)
        .Base<ActionNode>();
}

ENGINE_REGISTER_NODE(EnemyAttackNotificationEffectNode)

}  // namespace CodeBase
