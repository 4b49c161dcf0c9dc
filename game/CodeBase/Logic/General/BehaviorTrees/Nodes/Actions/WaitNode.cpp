/*
 * Measures a wait by subtracting a start stamp from the current game time, so nothing is added up
 * from tick to tick.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/WaitNode.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"

namespace CodeBase {

BehaviorTreeNodeStatus WaitNode::Update() {
    if (!IsContinuation(_frame)) {
        _startTime = engine::Time::GameTime();
    }
    // Set after the test above, which needs the frame of the previous tick, and set on every tick
    // so that an unbroken run keeps its _startTime.
    _frame = CurrentFrame();
    return engine::Time::GameTime() - _startTime < _seconds ? BehaviorTreeNodeStatus::Running
                                                            : BehaviorTreeNodeStatus::Success;
}

void WaitNode::Reflect(engine::TypeBuilder<WaitNode>& type) {
    type.Field("_seconds", &WaitNode::_seconds).Base<ActionNode>();
}

ENGINE_REGISTER_NODE(WaitNode)

}  // namespace CodeBase
