#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/DecoratorNode.h"

namespace CodeBase {

// Exchanges the child's Success and Failure; Running passes unchanged.
class InverterNode final : public DecoratorNode {
public:
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<InverterNode>& type);
};

}  // namespace CodeBase
