#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/DecoratorNode.h"

namespace CodeBase {

// Lets the child's first `_count` successes through. Once that many have passed it fails without
// ticking the child, for the rest of the tree copy's life (nothing resets the count); with a
// `_count` of 0 or less the child is never ticked.
class LimitSuccessCountNode : public DecoratorNode {
public:
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<LimitSuccessCountNode>& type);

private:
    int _count = 0;
    int _currentCount = 0;
};

}  // namespace CodeBase
