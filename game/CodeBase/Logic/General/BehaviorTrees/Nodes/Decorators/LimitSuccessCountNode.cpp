/*
 * Gates the child behind a counter kept in the node; Running and Failure leave the counter as it
 * is.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/LimitSuccessCountNode.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeNodeStatus LimitSuccessCountNode::Update() {
    // Tested before the tick, so with a _count of 2 the second Success still goes up and the tick
    // after it fails here.
    if (_currentCount >= _count) {
        return BehaviorTreeNodeStatus::Failure;
    }
    const BehaviorTreeNodeStatus status = TickChild(Child.get());
    if (status == BehaviorTreeNodeStatus::Success) {
        ++_currentCount;
    }
    return status;
}

void LimitSuccessCountNode::Reflect(engine::TypeBuilder<LimitSuccessCountNode>& type) {
    type.Field("_count", &LimitSuccessCountNode::_count).Base<DecoratorNode>();
}

ENGINE_REGISTER_NODE(LimitSuccessCountNode)

}  // namespace CodeBase
