/*
 * Each tick turns the packed owner back into a live entity, then adds or lengthens its effect in
 * the pool. Construct must run first, as Update works on the service and pool it stores.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Effects/BlockDamageEffectNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"

namespace CodeBase {

void BlockDamageEffectNode::Construct(engine::PackedEntity packedEntity,
                                      std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _blockDamageEffectPool = _ecsService->GetPool<BlockDamageEffect>();
}

BehaviorTreeNodeStatus BlockDamageEffectNode::Update() {
    int entity = -1;
    if (!_ecsService->TryUnpackEntity(_packedEntity, entity)) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const float frameTime = engine::Time::DeltaTime();
    // With steady frames of 0.02 s, the first tick adds 0.04 s; once expiry has taken 0.02 s, the
    // next tick brings it back to 0.04 s, so time does not pile up.
    if (_blockDamageEffectPool->Has(entity)) {
        _blockDamageEffectPool->Get(entity).Duration += frameTime;
    } else {
        _blockDamageEffectPool->Add(entity).Duration = 2.0f * frameTime;
    }
    return BehaviorTreeNodeStatus::Success;
}

void BlockDamageEffectNode::Reflect(engine::TypeBuilder<BlockDamageEffectNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(BlockDamageEffectNode)

}  // namespace CodeBase
