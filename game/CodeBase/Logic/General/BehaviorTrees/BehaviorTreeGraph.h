#pragma once
// BehaviorTreeGraph: a tree of nodes under a RootNode.
//
// An asset's graph is a template: it is copied with Clone for every actor and never ticked. A copy
// is ticked once per frame with Update and keeps every node's run-time state for its whole life.
//
// Clone() makes new nodes of the same classes with the persisted (registered) fields copied and
// every run-time field at its initial value; a node shared by two parents is one shared node in
// the copy, asset references stay references, and every BehaviorTreeAssetNode of the copy gets its
// own copy of its asset's graph, at every depth (two sub-tree nodes naming one asset hold two
// copies). The source is not changed. A graph that breaks the tree invariants (an unset child, a
// random node without children, a sub-tree node without an asset or graph, a cycle of nodes or of
// sub-tree assets) makes Clone throw engine::AssetError; tree files are checked for all of these
// when they load (BehaviorTreeSerializer), so only graphs built in code can meet them here.
//
// Node lists hold raw pointers, valid while the graph (and so its nodes) lives.

#include <memory>
#include <vector>

#include "CodeBase/Logic/General/BehaviorTrees/Base/BehaviorTreeNodeStatus.h"

namespace CodeBase {

class BaseBehaviorTreeNode;
class RootNode;

class BehaviorTreeGraph {
public:
    // A graph with a new RootNode without a child.
    BehaviorTreeGraph();

    const std::shared_ptr<RootNode>& Root() const noexcept { return _root; }
    void SetRoot(std::shared_ptr<RootNode> root) noexcept { _root = std::move(root); }

    // One tick of the root. Errors leave as BehaviorTreeNodeException (see BaseBehaviorTreeNode).
    BehaviorTreeNodeStatus Update();

    std::shared_ptr<BehaviorTreeGraph> Clone() const;

    // The graph's nodes in pre-order, then, for each BehaviorTreeAssetNode among them in that
    // order, the nodes of its sub-tree copy by this same rule. Meant for copies made by Clone.
    std::vector<BaseBehaviorTreeNode*> GetNodes() const;
    // One graph's nodes in pre-order, not entering sub-trees; a shared node is listed once per
    // parent that references it.
    static std::vector<BaseBehaviorTreeNode*> GetNodes(const BehaviorTreeGraph& graph);
    // Appends node and everything below it in pre-order; nothing for a null node.
    static void GetNodes(std::vector<BaseBehaviorTreeNode*>& nodes, BaseBehaviorTreeNode* node);

private:
    std::shared_ptr<RootNode> _root;
};

}  // namespace CodeBase
