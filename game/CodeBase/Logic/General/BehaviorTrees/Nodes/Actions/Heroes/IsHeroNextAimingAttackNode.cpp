/*
 * Consumes a buffered attack request that carries a direction. The event pool is shared with
 * IsHeroNextAttackNode, which accepts requests of either kind, so a tree that must tell the two
 * apart has to tick this node first.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/IsHeroNextAimingAttackNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void IsHeroNextAimingAttackNode::Construct(engine::PackedEntity packedEntity,
                                           std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _nextAttackEventPool = _ecsService->GetPool<HeroNextAttackEvent>();
}

BehaviorTreeNodeStatus IsHeroNextAimingAttackNode::Update() {
    int entity = -1;
    // The order matters: entity is valid only after unpacking, and Get is reached only once Has
    // confirms the event.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) ||
        !_nextAttackEventPool->Has(entity) ||
        _nextAttackEventPool->Get(entity).AttackDirection.IsZero()) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // Deleting the event makes one request give one Success.
    _nextAttackEventPool->Del(entity);
    return BehaviorTreeNodeStatus::Success;
}

void IsHeroNextAimingAttackNode::Reflect(engine::TypeBuilder<IsHeroNextAimingAttackNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(IsHeroNextAimingAttackNode)

}  // namespace CodeBase
