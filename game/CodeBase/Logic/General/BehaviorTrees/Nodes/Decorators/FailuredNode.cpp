/*
 * Ticks the child for its effects alone; its status is dropped, so the parent cannot tell a
 * running child from a finished one.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/FailuredNode.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeNodeStatus FailuredNode::Update() {
    TickChild(Child.get());
    return BehaviorTreeNodeStatus::Failure;
}

void FailuredNode::Reflect(engine::TypeBuilder<FailuredNode>& type) {
    type.Base<DecoratorNode>();
}

ENGINE_REGISTER_NODE(FailuredNode)

}  // namespace CodeBase
