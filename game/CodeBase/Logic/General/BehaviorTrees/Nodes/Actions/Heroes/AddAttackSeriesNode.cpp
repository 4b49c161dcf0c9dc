/*
 * Marks an entity with an event component that other code consumes. Update keeps nothing between
 * ticks; the pool itself shows whether an event is already pending.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/AddAttackSeriesNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void AddAttackSeriesNode::Construct(std::shared_ptr<IEcsService> ecsService,
                                    engine::PackedEntity packedEntity,
                                    std::shared_ptr<IEnemyFormulas>) {
    // The formulas argument is left unnamed because nothing here uses it.
    _ecsService = std::move(ecsService);
    _packedEntity = packedEntity;
    _attackSeriesEventPool = _ecsService->GetPool<AttackSeriesEvent>();
}

BehaviorTreeNodeStatus AddAttackSeriesNode::Update() {
    int entity = -1;
    // Has prevents a second Add for the same entity, so two ticks before the event is removed
    // leave one event.
    if (_ecsService->TryUnpackEntity(_packedEntity, entity) &&
        !_attackSeriesEventPool->Has(entity)) {
        _attackSeriesEventPool->Add(entity);
    }
    return BehaviorTreeNodeStatus::Success;
}

void AddAttackSeriesNode::Reflect(engine::TypeBuilder<AddAttackSeriesNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(AddAttackSeriesNode)

}  // namespace CodeBase
