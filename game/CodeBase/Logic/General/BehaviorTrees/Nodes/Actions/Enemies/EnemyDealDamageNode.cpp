/*
 * Deals damage by adding an event to a hero entity, at most once per run of consecutive ticks.
 * Construct supplies the hero filter and event pool; `_frame` and `_isDealDamage` carry the state
 * of a run from one tick to the next.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyDealDamageNode.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void EnemyDealDamageNode::Construct(engine::PackedEntity packedEntity,
                                    std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _heroFilter = _ecsService->GetFilter<HeroTag>().End(512);
    _takeDamageEventPool = _ecsService->GetPool<TakeDamageEvent>();
}

BehaviorTreeNodeStatus EnemyDealDamageNode::Update() {
    if (!IsContinuation(_frame)) {
        _isDealDamage = false;
    }
    // Stored after the test, which needs the previous tick's frame, and before the early returns,
    // so that failed ticks count too.
    _frame = CurrentFrame();

    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    if (_heroFilter->GetEntitiesCount() == 0) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const int hero = (*_heroFilter)[0];
    // If the hero already has an event, the flag stays false and the next tick of the run tries
    // again, though this one still succeeds.
    if (!_isDealDamage && !_takeDamageEventPool->Has(hero)) {
        _takeDamageEventPool->Add(hero).Damage = _damage;
        _isDealDamage = true;
    }
    return BehaviorTreeNodeStatus::Success;
}

void EnemyDealDamageNode::Reflect(engine::TypeBuilder<EnemyDealDamageNode>& type) {
    type.Field("_damage", &EnemyDealDamageNode::_damage).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(EnemyDealDamageNode)

}  // namespace CodeBase
