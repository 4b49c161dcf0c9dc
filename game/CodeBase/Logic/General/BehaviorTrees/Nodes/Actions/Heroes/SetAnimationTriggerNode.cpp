/*
 * Fires an animator trigger at the start of a run of ticks. Construct turns the name into a hash
 * and fetches the pool; Update then compares _frame with the current frame to tell a new run from
 * one that goes on.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/SetAnimationTriggerNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void SetAnimationTriggerNode::Construct(engine::PackedEntity packedEntity,
                                        std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    // Later ticks use only this hash, so _triggerName has to be set before Construct.
    _triggerHash = engine::Animator::StringToHash(_triggerName);
    _animatorPool = _ecsService->GetPool<AnimatorComponent>();
}

BehaviorTreeNodeStatus SetAnimationTriggerNode::Update() {
    // Without this check a node ticked over ten frames in a row would set the trigger ten times
    // instead of once.
    if (!IsContinuation(_frame)) {
        int entity = -1;
        if (_ecsService->TryUnpackEntity(_packedEntity, entity) && _animatorPool->Has(entity)) {
            if (engine::Animator* animator = _animatorPool->Get(entity).Animator().Get()) {
                animator->SetTrigger(_triggerHash);
            }
        }
    }
    // Updated after the check, which needs the frame of the previous tick.
    _frame = CurrentFrame();
    return BehaviorTreeNodeStatus::Success;
}

void SetAnimationTriggerNode::Reflect(engine::TypeBuilder<SetAnimationTriggerNode>& type) {
    type.Field("_triggerName", &SetAnimationTriggerNode::_triggerName).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(SetAnimationTriggerNode)

}  // namespace CodeBase
