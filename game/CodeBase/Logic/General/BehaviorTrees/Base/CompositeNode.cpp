/*
 * Registers the child list as a persisted field hidden from the editor's parameters, so copying a
 * node's fields also gives the copy a list of the same length.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Base/CompositeNode.h"

#include "CodeBase/Logic/General/BehaviorTrees/Base/Attributes/HideInEditorWindow.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeSerializer.h"
#include "engine/assets/Reflection.h"

namespace CodeBase {

void CompositeNode::Reflect(engine::TypeBuilder<CompositeNode>& type) {
    type.Field("Children", &CompositeNode::Children, HideInEditorWindow)
        .Base<BaseBehaviorTreeNode>();
}

ENGINE_REGISTER_NODE(CompositeNode)

}  // namespace CodeBase
