/*
 * Works in two steps: the public Update picks the entry point, either the remembered child or
 * index 0, and the private overload walks forward from there. _runningNodeIndex carries the
 * position from one tick to the next, with -1 for a start from the front.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/SequenceNode.h"

#include <cstddef>

#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeNodeStatus SequenceNode::Update() {
    BehaviorTreeNodeStatus result;
    if (_runningNodeIndex == -1) {
        result = Update(0);
    } else {
        const int index = _runningNodeIndex;
        switch (TickChild(Children[static_cast<std::size_t>(index)].get())) {
            case BehaviorTreeNodeStatus::Failure:
                _runningNodeIndex = -1;
                result = BehaviorTreeNodeStatus::Failure;
                break;
            case BehaviorTreeNodeStatus::Running:
                result = BehaviorTreeNodeStatus::Running;
                break;
            case BehaviorTreeNodeStatus::Success:
            default:
                // Reset first, since the scan sets the index only for a running child and
                // otherwise leaves it as it is. With three children and index 0 remembered, a
                // Success moves on to 1; if 1 succeeds and 2 runs, the index ends as 2, all in one
                // tick.
                _runningNodeIndex = -1;
                result = Update(index + 1);
                break;
        }
    }
    SetStatus(result);
    return result;
}

BehaviorTreeNodeStatus SequenceNode::Update(int startIndex) {
    const int count = static_cast<int>(Children.size());
    for (int i = startIndex; i < count; ++i) {
        const BehaviorTreeNodeStatus status =
            TickChild(Children[static_cast<std::size_t>(i)].get());
        if (status == BehaviorTreeNodeStatus::Failure) {
            return BehaviorTreeNodeStatus::Failure;
        }
        if (status == BehaviorTreeNodeStatus::Running) {
            _runningNodeIndex = i;
            return BehaviorTreeNodeStatus::Running;
        }
    }
    // A resumed last child that succeeds ends here too: startIndex then equals the count and the
    // loop body never runs.
    return BehaviorTreeNodeStatus::Success;
}

void SequenceNode::Reflect(engine::TypeBuilder<SequenceNode>& type) {
    type.Base<CompositeNode>();
}

ENGINE_REGISTER_NODE(SequenceNode)

}  // namespace CodeBase
