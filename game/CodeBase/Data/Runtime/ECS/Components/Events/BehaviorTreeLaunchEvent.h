#pragma once

#include "engine/scene/Ref.h"

namespace CodeBase {

class BehaviorTreeAsset;

// Asks the behaviour-tree system to launch a tree for the entity at its next tick; removed by the
// system when it launches the tree.
struct BehaviorTreeLaunchEvent {
    engine::Ref<CodeBase::BehaviorTreeAsset> BehaviorTreeAsset;
};

}  // namespace CodeBase
