#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/CompositeNode.h"

namespace CodeBase {

// Ticks every child in order at each tick, without memory between ticks. A child's Failure ends
// the tick at once (later children are not ticked) with Failure; otherwise the result is Running
// when some child runs, else Success (also with no children).
class ParallelNode final : public CompositeNode {
public:
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<ParallelNode>& type);
};

}  // namespace CodeBase
