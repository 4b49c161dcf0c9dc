/*
 * Splits a tick in two: the public Update resumes the remembered child or starts at index 0, and
 * the private overload scans on from a given index. They share _runningNodeIndex, which is -1
 * while no child is remembered.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/SelectorNode.h"

#include <cstddef>

#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeNodeStatus SelectorNode::Update() {
    BehaviorTreeNodeStatus result;
    if (_runningNodeIndex == -1) {
        result = Update(0);
    } else {
        const int index = _runningNodeIndex;
        switch (TickChild(Children[static_cast<std::size_t>(index)].get())) {
            case BehaviorTreeNodeStatus::Success:
                _runningNodeIndex = -1;
                result = BehaviorTreeNodeStatus::Success;
                break;
            case BehaviorTreeNodeStatus::Running:
                result = BehaviorTreeNodeStatus::Running;
                break;
            case BehaviorTreeNodeStatus::Failure:
            default:
                // Cleared before the scan, because Update(int) writes the index only when it meets
                // a running child; a stale index would be resumed at the next tick. With three
                // children and index 1 remembered, a Failure starts the scan at 2, and if that
                // child runs the index becomes 2.
                _runningNodeIndex = -1;
                result = Update(index + 1);
                break;
        }
    }
    SetStatus(result);
    return result;
}

BehaviorTreeNodeStatus SelectorNode::Update(int startIndex) {
    const int count = static_cast<int>(Children.size());
    for (int i = startIndex; i < count; ++i) {
        const BehaviorTreeNodeStatus status =
            TickChild(Children[static_cast<std::size_t>(i)].get());
        if (status == BehaviorTreeNodeStatus::Success) {
            return BehaviorTreeNodeStatus::Success;
        }
        if (status == BehaviorTreeNodeStatus::Running) {
            _runningNodeIndex = i;
            return BehaviorTreeNodeStatus::Running;
        }
    }
    // Also reached without a tick when startIndex equals the child count, as after the last child
    // was resumed and failed.
    return BehaviorTreeNodeStatus::Failure;
}

void SelectorNode::Reflect(engine::TypeBuilder<SelectorNode>& type) {
    type.Base<CompositeNode>();
}

ENGINE_REGISTER_NODE(SelectorNode)

}  // namespace CodeBase
