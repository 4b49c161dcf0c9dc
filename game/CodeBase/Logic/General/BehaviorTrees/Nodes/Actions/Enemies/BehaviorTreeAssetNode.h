#pragma once

#include <memory>

#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

class BehaviorTreeAsset;
class BehaviorTreeGraph;

// Runs another tree asset as a sub-tree. The asset's graph is never ticked: BehaviorTreeGraph::
// Clone gives every sub-tree node of a copy its own copy of the asset's graph, and the node ticks
// that copy's root. Ticking a node that holds no copy throws engine::InvalidOperationException.
class BehaviorTreeAssetNode final : public ActionNode {
public:
    BehaviorTreeAssetNode() noexcept : ActionNode(BehaviorTreeNodeKind::SubTree) {}

    BehaviorTreeNodeStatus Update() override;

    const engine::Ref<CodeBase::BehaviorTreeAsset>& BehaviorTreeAsset() const noexcept {
        return _behaviorTreeAsset;
    }
    // This node's own copy of the sub-tree; none until the node is part of a copy made by Clone.
    const std::shared_ptr<CodeBase::BehaviorTreeGraph>& BehaviorTreeGraph() const noexcept {
        return _behaviorTreeGraph;
    }
    void SetBehaviorTreeGraph(std::shared_ptr<CodeBase::BehaviorTreeGraph> graph) noexcept {
        _behaviorTreeGraph = std::move(graph);
    }

    static void Reflect(engine::TypeBuilder<BehaviorTreeAssetNode>& type);

private:
    engine::Ref<CodeBase::BehaviorTreeAsset> _behaviorTreeAsset;
    std::shared_ptr<CodeBase::BehaviorTreeGraph> _behaviorTreeGraph;
};

}  // namespace CodeBase
