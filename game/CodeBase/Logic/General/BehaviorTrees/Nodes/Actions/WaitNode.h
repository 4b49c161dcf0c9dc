#pragma once

#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"

namespace CodeBase {

// Running until `_seconds` of game time have passed since its fresh start, then Success. A wait
// restarts only after a frame in which it was not ticked: once it has succeeded it keeps
// succeeding at once while it is ticked in every frame. A wait of 0 seconds or less succeeds at its
// first tick. Needs no owner.
class WaitNode final : public ActionNode {
public:
    BehaviorTreeNodeStatus Update() override;

    static void Reflect(engine::TypeBuilder<WaitNode>& type);

private:
    float _seconds = 0.0f;
    int _frame = 0;
    float _startTime = 0.0f;
};

}  // namespace CodeBase
