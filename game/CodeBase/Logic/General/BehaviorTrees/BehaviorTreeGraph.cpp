/*
 * Clones, ticks and lists graphs of nodes. Cloning walks the source depth first: a node is created
 * through its registry entry, its registered fields are copied, and its child links are then
 * replaced by copies. Sub-tree nodes start a nested copier that shares just the stack of assets
 * with the outer one. Ticking and listing follow the same links from the root, and since both the
 * copier and the listing switch on the node's kind, a new kind has to be handled in both.
 */
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"

#include <string>
#include <unordered_map>

#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/CompositeNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/DecoratorNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/RootNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/BehaviorTreeAssetNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/RandomNode.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Exceptions.h"

namespace CodeBase {

namespace {

// Copies one graph; sub-trees get copiers of their own. `assets` holds the sub-tree assets being
// copied from the outermost down, to refuse a sub-tree that leads back to one of them.
class GraphCopier {
public:
    // The stack is held by reference, so the caller's vector must outlive the copier and its
    // nested copiers.
    explicit GraphCopier(std::vector<const BehaviorTreeAsset*>& assets) : _assets(assets) {}

    std::shared_ptr<BehaviorTreeGraph> CopyGraph(const BehaviorTreeGraph& source) {
        if (!source.Root()) {
            throw engine::AssetError("behaviour tree: the graph has no root");
        }
        auto graph = std::make_shared<BehaviorTreeGraph>();
        // The cast holds because a copy has the same registered class as its source, here a
        // RootNode.
        graph->SetRoot(std::static_pointer_cast<RootNode>(Copy(*source.Root())));
        return graph;
    }

private:
    // The entry for a source node already met. While inProgress is true its children are still
    // being copied, so meeting it again means that it was reached from below itself.
    struct Copied {
        std::shared_ptr<BaseBehaviorTreeNode> node;
        bool inProgress;
    };

    [[noreturn]] static void Fail(const BaseBehaviorTreeNode& node, const std::string& rule) {
        throw engine::AssetError("behaviour tree: " + node.GetNodeType().name + ": " + rule);
    }

    std::shared_ptr<BaseBehaviorTreeNode> CopyChild(
        const BaseBehaviorTreeNode& parent, const std::shared_ptr<BaseBehaviorTreeNode>& child,
        const char* field) {
        if (!child) {
            Fail(parent, std::string(field) + " is not set");
        }
        return Copy(*child);
    }

    std::shared_ptr<BaseBehaviorTreeNode> Copy(const BaseBehaviorTreeNode& source) {
        // A finished entry is handed out again, so a node listed under two parents becomes one
        // copy with two owners.
        if (auto found = _copies.find(&source); found != _copies.end()) {
            if (found->second.inProgress) {
                Fail(source, "the node is its own descendant (a cycle of nodes)");
            }
            return found->second.node;
        }
        const engine::TypeInfo& type = source.GetNodeType();
        std::shared_ptr<BaseBehaviorTreeNode> copy(
            static_cast<BaseBehaviorTreeNode*>(type.create()));
        // After this step Child and Children of the copy still point at the source's nodes. The
        // switch below must replace those links, or actors would tick the shared template.
        type.ForEachField([&](const engine::FieldInfo& field) { field.copy(copy.get(), &source); });
        // Entered before the children are visited; otherwise a cycle would recurse without end
        // instead of being found above.
        _copies.emplace(&source, Copied{copy, true});

        switch (source.Kind()) {
            case BehaviorTreeNodeKind::Root:
                static_cast<RootNode&>(*copy).Child =
                    CopyChild(source, static_cast<const RootNode&>(source).Child, "Child");
                break;
            case BehaviorTreeNodeKind::Decorator:
                static_cast<DecoratorNode&>(*copy).Child =
                    CopyChild(source, static_cast<const DecoratorNode&>(source).Child, "Child");
                break;
            case BehaviorTreeNodeKind::Composite: {
                const auto& children = static_cast<const CompositeNode&>(source).Children;
                // Other composites may have an empty list; for a RandomNode it is refused.
                if (children.empty() && dynamic_cast<const RandomNode*>(&source) != nullptr) {
                    Fail(source, "a RandomNode needs at least one child");
                }
                auto& copiedChildren = static_cast<CompositeNode&>(*copy).Children;
                for (std::size_t i = 0; i < children.size(); ++i) {
                    // Writing by index relies on the field copy above having given this list the
                    // source's length.
                    copiedChildren[i] = CopyChild(source, children[i], "an entry of Children");
                }
                break;
            }
            case BehaviorTreeNodeKind::SubTree:
                CopySubTree(static_cast<const BehaviorTreeAssetNode&>(source),
                            static_cast<BehaviorTreeAssetNode&>(*copy));
                break;
            case BehaviorTreeNodeKind::Action:
                break;
        }
        // Looked up afresh because the recursion may have added entries and rehashed the map,
        // which invalidates iterators.
        _copies[&source].inProgress = false;
        return copy;
    }

    void CopySubTree(const BehaviorTreeAssetNode& source, BehaviorTreeAssetNode& copy) {
        const BehaviorTreeAsset* asset = source.BehaviorTreeAsset().Get();
        if (asset == nullptr) {
            Fail(source, "_behaviorTreeAsset is not set (or its asset is no longer loaded)");
        }
        if (!asset->Graph()) {
            Fail(source, "the sub-tree asset '" + asset->Name() + "' has no graph");
        }
        // The stack starts empty, as Clone is given a graph and not its asset. If A holds a
        // sub-tree B and B holds A, cloning A's graph stacks B, then A, and fails when B comes up
        // the second time.
        for (const BehaviorTreeAsset* outer : _assets) {
            if (outer == asset) {
                Fail(source, "the sub-tree asset '" + asset->Name() + "' leads back to itself");
            }
        }
        _assets.push_back(asset);
        // A new copier has an empty map of copies, so two sub-tree nodes naming one asset do not
        // end up sharing nodes.
        GraphCopier inner(_assets);
        copy.SetBehaviorTreeGraph(inner.CopyGraph(*asset->Graph()));
        _assets.pop_back();
    }

    std::vector<const BehaviorTreeAsset*>& _assets;
    std::unordered_map<const BaseBehaviorTreeNode*, Copied> _copies;
};

}  // namespace

BehaviorTreeGraph::BehaviorTreeGraph() : _root(std::make_shared<RootNode>()) {}

BehaviorTreeNodeStatus BehaviorTreeGraph::Update() {
    if (!_root) {
        throw engine::InvalidOperationException("the behaviour tree has no root");
    }
    // Goes through Tick rather than calling the root's Update, so the root's status is written and
    // an error's path begins with the root.
    return BaseBehaviorTreeNode::Tick(*_root);
}

std::shared_ptr<BehaviorTreeGraph> BehaviorTreeGraph::Clone() const {
    std::vector<const BehaviorTreeAsset*> assets;
    GraphCopier copier(assets);
    return copier.CopyGraph(*this);
}

std::vector<BaseBehaviorTreeNode*> BehaviorTreeGraph::GetNodes() const {
    std::vector<BaseBehaviorTreeNode*> nodes = GetNodes(*this);
    // Fixed before anything is appended: the recursive call already includes deeper sub-trees, and
    // walking the appended nodes would list those twice. With 3 own nodes and a sub-tree of 2, the
    // loop visits 3 and returns 5.
    const std::size_t ownCount = nodes.size();
    for (std::size_t i = 0; i < ownCount; ++i) {
        if (nodes[i]->Kind() != BehaviorTreeNodeKind::SubTree) {
            continue;
        }
        // A sub-tree node that has not been given a graph of its own adds nothing beyond itself.
        if (const auto& subTree =
                static_cast<BehaviorTreeAssetNode*>(nodes[i])->BehaviorTreeGraph()) {
            std::vector<BaseBehaviorTreeNode*> inner = subTree->GetNodes();
            nodes.insert(nodes.end(), inner.begin(), inner.end());
        }
    }
    return nodes;
}

std::vector<BaseBehaviorTreeNode*> BehaviorTreeGraph::GetNodes(const BehaviorTreeGraph& graph) {
    std::vector<BaseBehaviorTreeNode*> nodes;
    GetNodes(nodes, graph._root.get());
    return nodes;
}

// Recurses along the child links without remembering visited nodes, so the graph must be free of
// cycles. Shared nodes are walked again for each link to them.
void BehaviorTreeGraph::GetNodes(std::vector<BaseBehaviorTreeNode*>& nodes,
                                 BaseBehaviorTreeNode* node) {
    if (node == nullptr) {
        return;
    }
    nodes.push_back(node);
    switch (node->Kind()) {
        case BehaviorTreeNodeKind::Composite:
            for (const auto& child : static_cast<CompositeNode*>(node)->Children) {
                GetNodes(nodes, child.get());
            }
            break;
        case BehaviorTreeNodeKind::Decorator:
            GetNodes(nodes, static_cast<DecoratorNode*>(node)->Child.get());
            break;
        case BehaviorTreeNodeKind::Root:
            GetNodes(nodes, static_cast<RootNode*>(node)->Child.get());
            break;
        case BehaviorTreeNodeKind::Action:
        case BehaviorTreeNodeKind::SubTree:
            // The listing stops at a sub-tree node; the member GetNodes adds what lies inside it.
            break;
    }
}

}  // namespace CodeBase
