#pragma once

#include <memory>

#include "CodeBase/Logic/General/BehaviorTrees/Base/BaseBehaviorTreeNode.h"

namespace CodeBase {

// The base of nodes that tick one child and reshape its result.
class DecoratorNode : public BaseBehaviorTreeNode {
public:
    std::shared_ptr<BaseBehaviorTreeNode> Child;

    static void Reflect(engine::TypeBuilder<DecoratorNode>& type);

protected:
    DecoratorNode() noexcept : BaseBehaviorTreeNode(BehaviorTreeNodeKind::Decorator) {}
};

}  // namespace CodeBase
