#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/CompositeNode.h"

namespace CodeBase {

// Ticks its children in order until one does not fail: the mirror image of SequenceNode with
// Success and Failure exchanged. A running child is remembered and ticked alone at the next tick;
// when it then fails, the scan goes on after it in the same tick. An empty selector fails.
class SelectorNode final : public CompositeNode {
public:
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<SelectorNode>& type);

private:
    BehaviorTreeNodeStatus Update(int startIndex);

    int _runningNodeIndex = -1;
};

}  // namespace CodeBase
