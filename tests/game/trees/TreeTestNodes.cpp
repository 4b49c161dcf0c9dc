/*
 * Supplies the nodes and helpers that tree tests use to script results and observe ticks.
 * ScriptedNode writes its label to a shared log and plays back a list of results, ThrowingNode
 * fails on each tick, and InjectedNode counts its ticks and Construct calls. The nodes are
 * registered by class name so that tree files can use them, while the helper functions build or
 * change nodes directly in code.
 */
#include "TreeTestNodes.h"

#include <algorithm>
#include <stdexcept>

#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeSerializer.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/TemplateReader.h"

ENGINE_ENUM_NAMES(CodeBase::BehaviorTreeNodeStatus,
                  {{"Success", CodeBase::BehaviorTreeNodeStatus::Success},
                   {"Failure", CodeBase::BehaviorTreeNodeStatus::Failure},
                   {"Running", CodeBase::BehaviorTreeNodeStatus::Running}});

namespace CodeBase {

// Created on the first call and shared by all nodes, so entries stay until a test clears them.
std::vector<std::string>& TickLog() {
    static std::vector<std::string> log;
    return log;
}

BehaviorTreeNodeStatus ScriptedNode::Update() {
    TickLog().push_back(Label);
    // The index stops at the last entry: with Running, Success the ticks give Running, Success,
    // Success and so on. The empty list is handled first, since its last index would be -1.
    const BehaviorTreeNodeStatus result = Results.empty()
                                              ? BehaviorTreeNodeStatus::Success
                                              : Results[static_cast<std::size_t>(std::min<int>(
                                                    Ticks, static_cast<int>(Results.size()) - 1))];
    ++Ticks;
    return result;
}

// These names are the keys accepted in tree files. Ticks is not listed, as it is run-time state.
void ScriptedNode::Reflect(engine::TypeBuilder<ScriptedNode>& type) {
    type.Field("Label", &ScriptedNode::Label)
        .Field("Results", &ScriptedNode::Results)
        .Field("Offset", &ScriptedNode::Offset)
        .Field("Curve", &ScriptedNode::Curve)
        .Base<ActionNode>();
}

ENGINE_REGISTER_NODE(ScriptedNode)

BehaviorTreeNodeStatus ThrowingNode::Update() {
    throw std::runtime_error("boom");
}

void ThrowingNode::Reflect(engine::TypeBuilder<ThrowingNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(ThrowingNode)

void InjectedNode::Construct(engine::PackedEntity packedEntity,
                             std::shared_ptr<IProbeService> probe) {
    // Keeps what was passed in so a test can inspect it, and counts calls to reveal a repeated
    // one.
    Owner = packedEntity;
    Probe = std::move(probe);
    ++Constructs;
}

BehaviorTreeNodeStatus InjectedNode::Update() {
    ++Ticks;
    return BehaviorTreeNodeStatus::Success;
}

void InjectedNode::Reflect(engine::TypeBuilder<InjectedNode>& type) {
    type.Base<ActionNode>();
}

ENGINE_REGISTER_NODE(InjectedNode)

std::shared_ptr<ScriptedNode> Scripted(std::string label,
                                       std::vector<BehaviorTreeNodeStatus> results) {
    return std::make_shared<ScriptedNode>(std::move(label), std::move(results));
}

std::shared_ptr<RootNode> Root(NodePtr child) {
    auto root = std::make_shared<RootNode>();
    root->Child = std::move(child);
    return root;
}

// Sets a field by its reflected name through its JSON reader, so private fields can be reached
// too. The catalogue is handed to the read context for values that refer to assets.
void SetField(BaseBehaviorTreeNode& node, std::string_view field, const nlohmann::json& value,
              engine::AssetCatalogue* catalogue) {
    engine::CatalogueReadContext context("test", catalogue);
    const engine::FieldInfo* info = node.GetNodeType().FindField(field);
    if (info == nullptr) {
        // Stops a misspelt name from passing as a change that had no effect.
        throw std::invalid_argument("no field " + std::string(field));
    }
    info->read(&node, value, context);
}

}  // namespace CodeBase
