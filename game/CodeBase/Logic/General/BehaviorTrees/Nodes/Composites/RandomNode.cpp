/*
 * Passes each tick to one drawn child, with the frame stamp deciding whether the earlier draw
 * still holds.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/RandomNode.h"

#include <cstddef>

#include "engine/assets/Reflection.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

namespace CodeBase {

BehaviorTreeNodeStatus RandomNode::Update() {
    UpdateRandomChild();
    const BehaviorTreeNodeStatus status = TickChild(_randomChild.get());
    if (status == BehaviorTreeNodeStatus::Success) {
        // Must follow UpdateRandomChild, which has just stamped the current frame; clearing the
        // stamp earlier would be overwritten and the same child kept.
        _frame = 0;
    }
    return status;
}

void RandomNode::UpdateRandomChild() {
    if (!IsContinuation(_frame)) {
        if (Children.empty()) {
            throw engine::InvalidOperationException("a RandomNode needs at least one child");
        }
        // Relies on Range leaving out its upper bound: with 3 children the index is 0, 1 or 2.
        const int index = engine::Random::Range(0, static_cast<int>(Children.size()));
        _randomChild = Children[static_cast<std::size_t>(index)];
    }
    _frame = CurrentFrame();
}

void RandomNode::Reflect(engine::TypeBuilder<RandomNode>& type) {
    type.Base<CompositeNode>();
}

ENGINE_REGISTER_NODE(RandomNode)

}  // namespace CodeBase
