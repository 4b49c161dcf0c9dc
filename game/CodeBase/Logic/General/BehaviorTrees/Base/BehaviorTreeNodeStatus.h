#pragma once

#include <cstdint>

namespace CodeBase {

// The result of one tick of a behaviour-tree node.
enum class BehaviorTreeNodeStatus : std::int32_t {
    Success = 0,  // the node's work is done and succeeded
    Failure = 1,  // the node's work failed or its condition does not hold
    Running = 2,  // the node needs further ticks
};

}  // namespace CodeBase
