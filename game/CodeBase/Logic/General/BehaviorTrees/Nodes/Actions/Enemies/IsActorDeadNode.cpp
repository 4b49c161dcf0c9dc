/*
 * Answers from the owner's current health alone and keeps no state, so it can be ticked at any
 * point in the tree once Construct has stored the service and the health pool.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/IsActorDeadNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void IsActorDeadNode::Construct(engine::PackedEntity packedEntity,
                                std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _healthParametersPool = _ecsService->GetPool<HealthParameters>();
}

BehaviorTreeNodeStatus IsActorDeadNode::Update() {
    int entity = -1;
    // The order matters: Has needs the entity number that a successful unpack writes, and the
    // short circuit skips it otherwise.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) ||
        !_healthParametersPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // The comparison covers zero and negative health alike.
    return _healthParametersPool->Get(entity).CurrentHealth < 1 ? BehaviorTreeNodeStatus::Success
                                                                : BehaviorTreeNodeStatus::Failure;
}

void IsActorDeadNode::Reflect(engine::TypeBuilder<IsActorDeadNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(IsActorDeadNode)

}  // namespace CodeBase
