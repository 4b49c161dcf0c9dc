/*
 * Hands each tick to the root of this node's own copy of the sub-tree and returns the resulting
 * status unchanged. Only the asset reference is registered as a field, so the copy has to be set
 * separately before ticking.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/BehaviorTreeAssetNode.h"

#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/RootNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Exceptions.h"

namespace CodeBase {

BehaviorTreeNodeStatus BehaviorTreeAssetNode::Update() {
    // A node fresh from a tree file stops here instead of reaching through a null graph.
    if (!_behaviorTreeGraph) {
        throw engine::InvalidOperationException(
            "the sub-tree was not copied: only copies made by Clone are ticked");
    }
    return TickChild(_behaviorTreeGraph->Root().get());
}

void BehaviorTreeAssetNode::Reflect(engine::TypeBuilder<BehaviorTreeAssetNode>& type) {
    type.Field("_behaviorTreeAsset", &BehaviorTreeAssetNode::_behaviorTreeAsset).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(BehaviorTreeAssetNode)

}  // namespace CodeBase
