/*
 * Starts an animation state when a run of ticks begins and otherwise just keeps the run alive.
 * `_frame` links successive Update calls, and the base class judges from it whether a tick
 * continues the run.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/ActorAnimationNode.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void ActorAnimationNode::Construct(engine::PackedEntity packedEntity,
                                   std::shared_ptr<IEcsService> ecsService) {
    _packedEntity = packedEntity;
    _ecsService = std::move(ecsService);
    _animatorPool = _ecsService->GetPool<AnimatorComponent>();
}

BehaviorTreeNodeStatus ActorAnimationNode::Update() {
    // The hash is worked out on the first tick and kept, with 0 meaning not yet computed.
    if (_animationHash == 0) {
        _animationHash = engine::Animator::StringToHash(_animationName);
    }
    if (!IsContinuation(_frame)) {
        int entity = -1;
        if (!_ecsService->TryUnpackEntity(_packedEntity, entity)) {
            return BehaviorTreeNodeStatus::Failure;
        }
        if (engine::Animator* animator = _animatorPool->Get(entity).Animator().Get()) {
            animator->Play(_animationHash);
        }
    }
    // The Failure return above skips this line, so a failed start is not recorded as part of a
    // run.
    _frame = CurrentFrame();
    return BehaviorTreeNodeStatus::Success;
}

void ActorAnimationNode::Reflect(engine::TypeBuilder<ActorAnimationNode>& type) {
    type.Field("_animationName", &ActorAnimationNode::_animationName).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(ActorAnimationNode)

}  // namespace CodeBase
