/*
 * Answers for the tree whether the enemy formulas' nearest position lies within reach of the
 * owner. Construct must run before Update, which uses the pool and formulas stored there. Each
 * tick unpacks the owner and asks for the nearest enemy again, so no result is carried from one
 * tick to the next.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/IsEnemyNearbyNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Formulas/IEnemyFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void IsEnemyNearbyNode::Construct(engine::PackedEntity packedEntity,
                                  std::shared_ptr<IEcsService> ecsService,
                                  std::shared_ptr<IEnemyFormulas> enemyFormulas) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _enemyFormulas = std::move(enemyFormulas);
    _transformPool = _ecsService->GetPool<TransformComponent>();
}

BehaviorTreeNodeStatus IsEnemyNearbyNode::Update() {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || !_transformPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // Has proves only that the component exists; the reference inside it can still yield null, so
    // it is tested before Position is read.
    const engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    if (transform == nullptr) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const engine::Vector3 position = transform->Position();
    const engine::Vector3 enemy = _enemyFormulas->GetNearestEnemy(position);
    // The result is a bare position with no separate found flag. Without this test, a hero
    // standing within _distance of the origin would succeed with no enemy there.
    if (enemy.IsZero()) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // The limit is inclusive: with _distance 3, a hero at (0, 0, 0) and an enemy at (3, 0, 0) give
    // 3 <= 3, so Success.
    return engine::Vector3::Distance(enemy, position) <= _distance
               ? BehaviorTreeNodeStatus::Success
               : BehaviorTreeNodeStatus::Failure;
}

void IsEnemyNearbyNode::Reflect(engine::TypeBuilder<IsEnemyNearbyNode>& type) {
    type.Field("_distance", &IsEnemyNearbyNode::_distance).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(IsEnemyNearbyNode)

}  // namespace CodeBase
