#pragma once

#include <memory>
#include <vector>

#include "CodeBase/Logic/General/BehaviorTrees/Base/BaseBehaviorTreeNode.h"

namespace CodeBase {

// The base of nodes that tick a list of children.
class CompositeNode : public BaseBehaviorTreeNode {
public:
    // In tick order. A node may appear under several parents (a shared node).
    std::vector<std::shared_ptr<BaseBehaviorTreeNode>> Children;

    static void Reflect(engine::TypeBuilder<CompositeNode>& type);

protected:
    CompositeNode() noexcept : BaseBehaviorTreeNode(BehaviorTreeNodeKind::Composite) {}
};

}  // namespace CodeBase
