#pragma once

#include <memory>

#include "CodeBase/Logic/General/BehaviorTrees/Base/CompositeNode.h"

namespace CodeBase {

// Ticks one child picked at random (uniformly, with the engine's generator). The pick holds while
// the node is ticked in consecutive frames and the child keeps returning Running or Failure; it is
// drawn anew at a fresh start (see BaseBehaviorTreeNode) and after every Success of the child.
// Ticking a random node without children throws engine::InvalidOperationException.
class RandomNode final : public CompositeNode {
public:
    BehaviorTreeNodeStatus Update() override;

    // Makes the next tick pick anew.
    void ResetRandomChild() noexcept { _frame = 0; }

    static void Reflect(engine::TypeBuilder<RandomNode>& type);

private:
    void UpdateRandomChild();

    int _frame = 0;
    std::shared_ptr<BaseBehaviorTreeNode> _randomChild;
};

}  // namespace CodeBase
