/*
 * Writes a fixed integer into the owner's animator at the start of a run of ticks and reports
 * Success whether or not it could. Construct prepares the hash and the pool, and _frame links one
 * tick to the next so that later ticks of a run write nothing.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/SetAnimationIntParameterNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void SetAnimationIntParameterNode::Construct(engine::PackedEntity packedEntity,
                                             std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    // The name is hashed once, so _parameterName must hold its final value before Construct runs;
    // a later change would not reach Update.
    _parameterHash = engine::Animator::StringToHash(_parameterName);
    _animatorPool = _ecsService->GetPool<AnimatorComponent>();
}

BehaviorTreeNodeStatus SetAnimationIntParameterNode::Update() {
    if (!IsContinuation(_frame)) {
        int entity = -1;
        if (_ecsService->TryUnpackEntity(_packedEntity, entity) && _animatorPool->Has(entity)) {
            if (engine::Animator* animator = _animatorPool->Get(entity).Animator().Get()) {
                animator->SetInteger(_parameterHash, _parameterValue);
            }
        }
    }
    // Recorded on each tick, even when nothing was written, so a run whose first tick found no
    // animator does not try again midway.
    _frame = CurrentFrame();
    return BehaviorTreeNodeStatus::Success;
}

void SetAnimationIntParameterNode::Reflect(
    engine::TypeBuilder<SetAnimationIntParameterNode>& type) {
    type.Field("_parameterName", &SetAnimationIntParameterNode::_parameterName)
        .Field("_parameterValue", &SetAnimationIntParameterNode::_parameterValue)
        .Base<ActionNode>();
}

ENGINE_REGISTER_NODE(SetAnimationIntParameterNode)

}  // namespace CodeBase
