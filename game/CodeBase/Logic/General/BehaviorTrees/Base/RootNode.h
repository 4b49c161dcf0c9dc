#pragma once

#include <memory>

#include "CodeBase/Logic/General/BehaviorTrees/Base/BaseBehaviorTreeNode.h"

namespace CodeBase {

// The top of a graph: ticks its child and keeps the tree's last result in its own Status.
class RootNode : public BaseBehaviorTreeNode {
public:
    RootNode() noexcept : BaseBehaviorTreeNode(BehaviorTreeNodeKind::Root) {}

    std::shared_ptr<BaseBehaviorTreeNode> Child;

    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<RootNode>& type);
};

}  // namespace CodeBase
