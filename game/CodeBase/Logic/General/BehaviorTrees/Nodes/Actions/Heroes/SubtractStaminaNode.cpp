/*
 * Requests the spending of one charge by adding an event to the owner; the charge count itself is
 * not touched here. Construct supplies the pool that Update writes to.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/SubtractStaminaNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void SubtractStaminaNode::Construct(std::shared_ptr<IEcsService> ecsService,
                                    engine::PackedEntity packedEntity) {
    _ecsService = std::move(ecsService);
    _packedEntity = packedEntity;
    _subtractStaminaEventPool = _ecsService->GetPool<SubtractStaminaEvent>();
}

BehaviorTreeNodeStatus SubtractStaminaNode::Update() {
    int entity = -1;
    // An event that is still pending is left as it is, so two ticks before it is handled cost 1
    // charge, not 2.
    if (_ecsService->TryUnpackEntity(_packedEntity, entity) &&
        !_subtractStaminaEventPool->Has(entity)) {
        _subtractStaminaEventPool->Add(entity).Value = 1;
    }
    return BehaviorTreeNodeStatus::Success;
}

void SubtractStaminaNode::Reflect(engine::TypeBuilder<SubtractStaminaNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(SubtractStaminaNode)

}  // namespace CodeBase
