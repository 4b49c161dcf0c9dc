#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/DecoratorNode.h"

namespace CodeBase {

// Ticks the child and fails whatever it returned, also while it runs.
class FailuredNode final : public DecoratorNode {
public:
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<FailuredNode>& type);
};

}  // namespace CodeBase
