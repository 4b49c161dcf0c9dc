/*
 * Enters the action base class in the type registry with its node base and no persisted fields.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void ActionNode::Reflect(engine::TypeBuilder<ActionNode>& type) {
    type.Base<BaseBehaviorTreeNode>();
}

ENGINE_REGISTER_NODE(ActionNode)

}  // namespace CodeBase
