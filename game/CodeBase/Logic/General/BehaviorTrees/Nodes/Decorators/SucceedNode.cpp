/*
 * Runs the child only for what it does: its status is ignored, so its failure cannot stop a parent
 * sequence.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/SucceedNode.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeNodeStatus SucceedNode::Update() {
    TickChild(Child.get());
    return BehaviorTreeNodeStatus::Success;
}

void SucceedNode::Reflect(engine::TypeBuilder<SucceedNode>& type) {
    type.Base<DecoratorNode>();
}

ENGINE_REGISTER_NODE(SucceedNode)

}  // namespace CodeBase
