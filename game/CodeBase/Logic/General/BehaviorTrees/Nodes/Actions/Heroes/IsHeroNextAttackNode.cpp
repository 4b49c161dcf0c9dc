/*
 * Consumes a buffered attack request without looking at its direction. It draws on the same event
 * pool as IsHeroNextAimingAttackNode, so whichever node ticks first takes an aimed request and the
 * other then finds none.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/IsHeroNextAttackNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void IsHeroNextAttackNode::Construct(engine::PackedEntity packedEntity,
                                     std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _nextAttackEventPool = _ecsService->GetPool<HeroNextAttackEvent>();
}

BehaviorTreeNodeStatus IsHeroNextAttackNode::Update() {
    int entity = -1;
    // Has guards the deletion below and runs only when unpacking has filled entity.
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity) ||
        !_nextAttackEventPool->Has(entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    // Without this deletion the same request would succeed again on the next tick.
    _nextAttackEventPool->Del(entity);
    return BehaviorTreeNodeStatus::Success;
}

void IsHeroNextAttackNode::Reflect(engine::TypeBuilder<IsHeroNextAttackNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(IsHeroNextAttackNode)

}  // namespace CodeBase
