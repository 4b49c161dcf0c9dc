#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/BaseBehaviorTreeNode.h"

namespace CodeBase {

// The base of the leaves that act on the game. The behaviour-tree system injects every action
// node of a launched tree through its Construct, when it declares one.
class ActionNode : public BaseBehaviorTreeNode {
public:
    static void Reflect(engine::TypeBuilder<ActionNode>& type);

protected:
    ActionNode() noexcept : BaseBehaviorTreeNode(BehaviorTreeNodeKind::Action) {}

private:
    friend class BehaviorTreeAssetNode;
    explicit ActionNode(BehaviorTreeNodeKind kind) noexcept : BaseBehaviorTreeNode(kind) {}
};

}  // namespace CodeBase
