/*
 * Folds the children's statuses into one, starting from Success and changing it as they report.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/ParallelNode.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeNodeStatus ParallelNode::Update() {
    BehaviorTreeNodeStatus result = BehaviorTreeNodeStatus::Success;
    for (const auto& child : Children) {
        const BehaviorTreeNodeStatus status = TickChild(child.get());
        if (status == BehaviorTreeNodeStatus::Failure) {
            return BehaviorTreeNodeStatus::Failure;
        }
        if (status == BehaviorTreeNodeStatus::Running) {
            // No return here: the later children must still be ticked, and one of them may yet
            // fail. Running, Success, Failure in that order gives Failure.
            result = BehaviorTreeNodeStatus::Running;
        }
    }
    return result;
}

void ParallelNode::Reflect(engine::TypeBuilder<ParallelNode>& type) {
    type.Base<CompositeNode>();
}

ENGINE_REGISTER_NODE(ParallelNode)

}  // namespace CodeBase
