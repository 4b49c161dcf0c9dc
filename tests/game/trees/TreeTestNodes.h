#pragma once
// Stub action nodes and graph builders for the behaviour-tree tests.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/CompositeNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/DecoratorNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/RootNode.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {
class AssetCatalogue;
}

namespace CodeBase {

using Status = BehaviorTreeNodeStatus;  // for test code outside node classes

// Every ScriptedNode tick appends its label here.
std::vector<std::string>& TickLog();

// Returns Results in order, one per tick, repeating the last (Success when empty).
class ScriptedNode final : public ActionNode {
public:
    ScriptedNode() = default;
    ScriptedNode(std::string label, std::vector<BehaviorTreeNodeStatus> results)
        : Label(std::move(label)), Results(std::move(results)) {}

    BehaviorTreeNodeStatus Update() override;

    // Persisted.
    std::string Label;
    std::vector<BehaviorTreeNodeStatus> Results;
    engine::Vector3 Offset;
    engine::AnimationCurve Curve;
    // Run-time.
    int Ticks = 0;

    static void Reflect(engine::TypeBuilder<ScriptedNode>& type);
};

class ThrowingNode final : public ActionNode {
public:
    BehaviorTreeNodeStatus Update() override;
    static void Reflect(engine::TypeBuilder<ThrowingNode>& type);
};

// A service that injected nodes ask for.
class IProbeService {
public:
    virtual ~IProbeService() = default;
    virtual int Value() const = 0;
};

class InjectedNode final : public ActionNode {
public:
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IProbeService> probe);
    BehaviorTreeNodeStatus Update() override;

    engine::PackedEntity Owner;
    std::shared_ptr<IProbeService> Probe;
    int Constructs = 0;
    int Ticks = 0;

    static void Reflect(engine::TypeBuilder<InjectedNode>& type);
};

using NodePtr = std::shared_ptr<BaseBehaviorTreeNode>;

std::shared_ptr<ScriptedNode> Scripted(std::string label,
                                       std::vector<BehaviorTreeNodeStatus> results = {});

template <class T>
std::shared_ptr<T> Composite(std::vector<NodePtr> children) {
    auto node = std::make_shared<T>();
    node->Children = std::move(children);
    return node;
}

template <class T>
std::shared_ptr<T> Decorate(NodePtr child) {
    auto node = std::make_shared<T>();
    node->Child = std::move(child);
    return node;
}

std::shared_ptr<RootNode> Root(NodePtr child);

// Sets a registered field from its file form; asset references resolve through `catalogue`.
void SetField(BaseBehaviorTreeNode& node, std::string_view field, const nlohmann::json& value,
              engine::AssetCatalogue* catalogue = nullptr);

}  // namespace CodeBase
