/*
 * A tick touches no state and reports Success, and no field is registered beyond what ActionNode
 * brings to the type.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/ActorRotatorNode.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

BehaviorTreeNodeStatus ActorRotatorNode::Update() {
    return BehaviorTreeNodeStatus::Success;
}

void ActorRotatorNode::Reflect(engine::TypeBuilder<ActorRotatorNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(ActorRotatorNode)

}  // namespace CodeBase
