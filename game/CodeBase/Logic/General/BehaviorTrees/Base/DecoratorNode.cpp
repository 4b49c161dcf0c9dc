#include "CodeBase/Logic/General/BehaviorTrees/Base/DecoratorNode.h"

#include "CodeBase/Logic/General/BehaviorTrees/Base/Attributes/HideInEditorWindow.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeSerializer.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

// The field copy leaves a cloned decorator pointing at the source's child until the graph copier
// replaces that link with a copied node.
void DecoratorNode::Reflect(engine::TypeBuilder<DecoratorNode>& type) {
    type.Field("Child", &DecoratorNode::Child, HideInEditorWindow).Base<BaseBehaviorTreeNode>();
}

ENGINE_REGISTER_NODE(DecoratorNode)

}  // namespace CodeBase
