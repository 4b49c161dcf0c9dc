/*
 * Passes the tick on to the one child and stores its result as the root's own status; an unset or
 * failing child throws, which leaves the earlier status in place.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Base/RootNode.h"

#include "CodeBase/Logic/General/BehaviorTrees/Base/Attributes/HideInEditorWindow.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeSerializer.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeNodeStatus RootNode::Update() {
    const BehaviorTreeNodeStatus status = TickChild(Child.get());
    SetStatus(status);
    return status;
}

void RootNode::Reflect(engine::TypeBuilder<RootNode>& type) {
    type.Field("Child", &RootNode::Child, HideInEditorWindow).Base<BaseBehaviorTreeNode>();
}

ENGINE_REGISTER_NODE(RootNode)

}  // namespace CodeBase
