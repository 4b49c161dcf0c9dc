#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/CompositeNode.h"

namespace CodeBase {

// Ticks its children in order until one does not succeed. A child that returns Running is
// remembered and, at the next tick, ticked alone (the children before it are not ticked again);
// when it then succeeds, the scan goes on after it in the same tick. An empty sequence succeeds.
class SequenceNode final : public CompositeNode {
public:
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<SequenceNode>& type);

private:
    BehaviorTreeNodeStatus Update(int startIndex);

    int _runningNodeIndex = -1;
};

}  // namespace CodeBase
