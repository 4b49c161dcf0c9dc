#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/DecoratorNode.h"

namespace CodeBase {

// Ticks the child and succeeds whatever it returned, also while it runs.
class SucceedNode final : public DecoratorNode {
public:
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<SucceedNode>& type);
};

}  // namespace CodeBase
