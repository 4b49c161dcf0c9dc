/*
 * Narrows the child's status to two outcomes, so a parent never sees a failure from here; a failed
 * child is ticked again at this node's next tick.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/WaitSuccessNode.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeNodeStatus WaitSuccessNode::Update() {
    return TickChild(Child.get()) == BehaviorTreeNodeStatus::Success
               ? BehaviorTreeNodeStatus::Success
               : BehaviorTreeNodeStatus::Running;
}

void WaitSuccessNode::Reflect(engine::TypeBuilder<WaitSuccessNode>& type) {
    type.Base<DecoratorNode>();
}

ENGINE_REGISTER_NODE(WaitSuccessNode)

}  // namespace CodeBase
