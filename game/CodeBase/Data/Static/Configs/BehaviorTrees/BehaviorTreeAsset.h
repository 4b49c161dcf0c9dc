#pragma once
// BehaviorTreeAsset: a behaviour tree of the asset catalogue (type "BehaviorTree", a JSON file
// under content/trees; see BehaviorTreeSerializer for the file's form and the checks made when it
// loads). Its graph is a template that the behaviour-tree system copies for every actor.

#include <memory>

#include "engine/assets/DataAsset.h"

namespace CodeBase {

class BehaviorTreeGraph;

class BehaviorTreeAsset final : public engine::DataAsset {
public:
    // An empty graph: a root without a child.
    BehaviorTreeAsset();
    ~BehaviorTreeAsset() override;

    const std::shared_ptr<BehaviorTreeGraph>& Graph() const noexcept { return _graph; }

private:
    std::shared_ptr<BehaviorTreeGraph> _graph;
};

}  // namespace CodeBase
