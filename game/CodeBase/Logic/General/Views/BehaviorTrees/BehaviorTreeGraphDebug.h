#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace CodeBase {

class BehaviorTreeGraph;

// Editor only: holds an actor's running tree copy so the editor's tree window can show it, each
// node with its last result in Status. Added by the behaviour-tree system when the run is the
// editor; nothing is persisted.
class BehaviorTreeGraphDebug final : public engine::Component {
public:
    BehaviorTreeGraphDebug() = default;
    ~BehaviorTreeGraphDebug() override;

    void Initialize(std::shared_ptr<BehaviorTreeGraph> graph) noexcept {
        _graph = std::move(graph);
    }
    const std::shared_ptr<BehaviorTreeGraph>& Graph() const noexcept { return _graph; }

private:
    std::shared_ptr<BehaviorTreeGraph> _graph;
};

}  // namespace CodeBase
