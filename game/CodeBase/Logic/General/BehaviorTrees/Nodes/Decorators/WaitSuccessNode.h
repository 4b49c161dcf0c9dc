#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/DecoratorNode.h"

namespace CodeBase {

// Runs until the child succeeds: the child's Failure becomes Running.
class WaitSuccessNode final : public DecoratorNode {
public:
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<WaitSuccessNode>& type);
};

}  // namespace CodeBase
