/*
 * Gives each new tree asset a graph of its own, built here because make_shared needs the complete
 * BehaviorTreeGraph type.
 */
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"

#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"

namespace CodeBase {

BehaviorTreeAsset::BehaviorTreeAsset() : _graph(std::make_shared<BehaviorTreeGraph>()) {}

BehaviorTreeAsset::~BehaviorTreeAsset() = default;

}  // namespace CodeBase
