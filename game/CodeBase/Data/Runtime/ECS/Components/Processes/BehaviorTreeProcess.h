#pragma once

#include <memory>

namespace CodeBase {

class BehaviorTreeGraph;

// The entity's own running copy of its tree, ticked once per frame by the behaviour-tree system
// for as long as the entity holds it.
struct BehaviorTreeProcess {
    std::shared_ptr<CodeBase::BehaviorTreeGraph> BehaviorTreeGraph;
};

}  // namespace CodeBase
