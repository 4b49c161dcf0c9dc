/*
 * Rewrites the child's result on its way up and passes the exchanged value, not the child's own,
 * to SetStatus.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/InverterNode.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeNodeStatus InverterNode::Update() {
    BehaviorTreeNodeStatus status = TickChild(Child.get());
    if (status == BehaviorTreeNodeStatus::Success) {
        status = BehaviorTreeNodeStatus::Failure;
    } else if (status == BehaviorTreeNodeStatus::Failure) {
        // The else is needed: as two separate tests, a Success turned into Failure would be turned
        // straight back.
        status = BehaviorTreeNodeStatus::Success;
    }
    SetStatus(status);
    return status;
}

void InverterNode::Reflect(engine::TypeBuilder<InverterNode>& type) {
    type.Base<DecoratorNode>();
}

ENGINE_REGISTER_NODE(InverterNode)

}  // namespace CodeBase
