/*
 * Deals one point of damage to the nearest enemy in reach, at most once per enemy in a run of
 * ticks. `_cashedEntity` remembers the enemies hit in the current run, and `_frame` tells Update
 * when a new run begins and that list must be emptied.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroAttackNode.h"

#include <algorithm>
#include <utility>

#include "CodeBase/Logic.Interfaces/General/Formulas/IEnemyFormulas.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void HeroAttackNode::Construct(std::shared_ptr<IEcsService> ecsService,
                               engine::PackedEntity packedEntity,
                               std::shared_ptr<IEnemyFormulas> enemyFormulas) {
    _ecsService = std::move(ecsService);
    _packedEntity = packedEntity;
    _enemyFormulas = std::move(enemyFormulas);
    _cashedEntity.clear();
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _takeDamageEventPool = _ecsService->GetPool<TakeDamageEvent>();
}

BehaviorTreeNodeStatus HeroAttackNode::Update() {
    if (!IsContinuation(_frame)) {
        _cashedEntity.clear();
    }
    // The frame is recorded before any return, so ticks that fail or find no target still keep the
    // run and its list going.
    _frame = CurrentFrame();

    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const engine::Transform* transform = _transformPool->Get(entity).Transform().Get();
    if (transform == nullptr) {
        return BehaviorTreeNodeStatus::Success;
    }
    int enemy = -1;
    if (!_enemyFormulas->TryGetNearestEnemy(transform->Position(), _attackDistance, enemy)) {
        return BehaviorTreeNodeStatus::Success;
    }
    // An enemy with a pending damage event is skipped, as an entity can hold only one. It is not
    // added to the list, so a later tick of this run can still hit it.
    if (std::find(_cashedEntity.begin(), _cashedEntity.end(), enemy) != _cashedEntity.end() ||
        _takeDamageEventPool->Has(enemy)) {
        return BehaviorTreeNodeStatus::Success;
    }
    _takeDamageEventPool->Add(enemy).Damage = 1;
    _cashedEntity.push_back(enemy);
    return BehaviorTreeNodeStatus::Success;
}

void HeroAttackNode::Reflect(engine::TypeBuilder<HeroAttackNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HeroAttackNode)

}  // namespace CodeBase
