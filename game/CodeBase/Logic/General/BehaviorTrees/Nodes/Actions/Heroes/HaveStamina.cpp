/*
 * Tests whether an entity has charges left. Update only reads the count, so spending a charge is
 * up to other code.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HaveStamina.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void HaveStamina::Construct(engine::PackedEntity packedEntity,
                            std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _staminaPool = _ecsService->GetPool<KnifeItemParameters>();
}

BehaviorTreeNodeStatus HaveStamina::Update() {
    int entity = -1;
    // The order protects Get, which is reached only after the entity is unpacked and Has confirms
    // the component. A count of 1 succeeds and 0 fails.
    return _ecsService->TryUnpackEntity(_packedEntity, entity) && _staminaPool->Has(entity) &&
                   _staminaPool->Get(entity).CurrentCharges > 0
               ? BehaviorTreeNodeStatus::Success
               : BehaviorTreeNodeStatus::Failure;
}

void HaveStamina::Reflect(engine::TypeBuilder<HaveStamina>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(HaveStamina)

}  // namespace CodeBase
