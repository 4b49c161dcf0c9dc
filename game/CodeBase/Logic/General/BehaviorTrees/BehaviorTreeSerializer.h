#pragma once
// BehaviorTreeSerializer: the file form of behaviour trees and the catalogue loader of type
// "BehaviorTree" (registered at start-up).
//
// A tree file:
//   {"root": 1,
//    "nodes": [
//      {"id": 1, "type": "RootNode", "Child": 2},
//      {"id": 2, "type": "SequenceNode", "GraphPosition": [0, 120, 160, 60], "Children": [3, 4]},
//      {"id": 3, "type": "LimitSuccessCountNode", "_count": 2, "Child": 4},
//      {"id": 4, "type": "BehaviorTreeAssetNode", "_behaviorTreeAsset": {"asset": "CommonTree"}}]}
// Every node is stored once under an id of the file (an integer or a string, unique in the file),
// with its class name under "type" and its persisted fields under their field names; a field left
// out keeps the class's default. A node reference ("root", Child, an entry of Children) is the id
// of a node of the file, or null; a node referenced twice is one shared node, and Children keep
// their order. Other fields take the engine's value forms (engine/assets/Reflection.h); a
// sub-tree's asset is {"asset": catalogue key or GUID} and is loaded with the tree, which keeps it
// alive.
//
// A file fails its load with an engine::AssetError that names the file, the node and the rule
// when it is not of this form, when a node names an unknown or abstract class or an unknown field
// or has a value of the wrong kind, when an id is repeated or a reference names no node, when
// "root" does not name a RootNode, and, for the nodes the root reaches, when a RootNode's or a
// decorator's Child is not set, an entry of Children is null, a RandomNode has no children, a
// BehaviorTreeAssetNode has no asset, the nodes form a cycle, or sub-tree assets lead back to a
// tree being loaded or load more than kMaxSubTreeChain tree files one inside another, or when the
// tree nests deeper than kMaxDepth or its launch listing would be longer than kMaxListing (both
// counted with its sub-trees). Every node of the file is read; nodes
// the root does not reach are left out of the graph with one warning that counts them.
//
// Write gives the same form for a valid graph, with ids numbered in pre-order; asset references
// are written by the asset's name, which is its catalogue key for assets loaded from the catalogue.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "CodeBase/Logic/General/BehaviorTrees/Base/BaseBehaviorTreeNode.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

class BehaviorTreeGraph;

class BehaviorTreeSerializer {
public:
    // The catalogue's type name of tree files.
    static constexpr std::string_view kCatalogueType = "BehaviorTree";
    // The deepest a tree may nest, in nodes from its root to a leaf, sub-trees included: ticks,
    // copies and listings recurse along that path. The shipped trees are at most 10 deep.
    static constexpr int kMaxDepth = 256;
    // The longest chain of tree files that load one inside another, each naming the next as a
    // sub-tree: every file adds at least two levels (its root and the sub-tree node), so a longer
    // chain cannot fit in kMaxDepth. The chain is refused as it loads, at the file that names one
    // tree too many. It counts the tree files of the catalogue's chain of nested loads, which the
    // catalogue bounds for every type (AssetCatalogue::kMaxLoadChain, the stack's limit); a chain
    // of tree files alone meets both limits at the same file, and this one, checked first, says
    // why the tree could not fit.
    static constexpr std::size_t kMaxSubTreeChain = kMaxDepth / 2;
    static_assert(kMaxSubTreeChain <= engine::AssetCatalogue::kMaxLoadChain,
                  "every chain of sub-trees that fits in kMaxDepth loads");
    // The longest launch listing (BehaviorTreeGraph::GetNodes of a copy) a tree may have: a
    // node shared by several parents is listed, injected and may be ticked once for each path to
    // it, so a lattice of shared nodes grows exponentially with its layers. The shipped trees
    // list at most 82 nodes.
    static constexpr std::uint64_t kMaxListing = 10000;

    // Reads a tree file into a new BehaviorTreeAsset. `catalogue` resolves sub-tree assets (none:
    // they are errors); `guid` is the file's catalogue GUID when it has one, to catch sub-trees
    // that lead back to it.
    static engine::LoadedAsset Read(const engine::Json& json, const std::string& displayName,
                                    engine::AssetCatalogue* catalogue, std::string_view guid = {});
    static engine::Json Write(const BehaviorTreeGraph& graph);

    // The node-reference forms of tree files, used by the field codec below.
    static std::shared_ptr<BaseBehaviorTreeNode> ReadNodeReference(const engine::Json& value,
                                                                   engine::ReadContext& context);
    static void WriteNodeReference(engine::Json& out, const BaseBehaviorTreeNode* node,
                                   engine::WriteContext& context);
};

}  // namespace CodeBase

template <>
struct engine::FieldCodec<std::shared_ptr<CodeBase::BaseBehaviorTreeNode>> {
    static void Read(const engine::Json& value,
                     std::shared_ptr<CodeBase::BaseBehaviorTreeNode>& out,
                     engine::ReadContext& context) {
        out = CodeBase::BehaviorTreeSerializer::ReadNodeReference(value, context);
    }
    static void Write(engine::Json& out,
                      const std::shared_ptr<CodeBase::BaseBehaviorTreeNode>& value,
                      engine::WriteContext& context) {
        CodeBase::BehaviorTreeSerializer::WriteNodeReference(out, value.get(), context);
    }
};
