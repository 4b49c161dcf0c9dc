/*
 * Ticks nodes on behalf of their parents and maps a live node back to its registry entry. A tick
 * runs the child's update, stores the result in the child, and turns whatever it throws into one
 * exception type that gathers the path of node classes on the way up. The type lookup serves both
 * those error paths and the graph code that creates, copies and writes nodes by class.
 */
#include "CodeBase/Logic/General/BehaviorTrees/Base/BaseBehaviorTreeNode.h"

#include <exception>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "CodeBase/Logic/General/BehaviorTrees/Base/Attributes/HideInEditorWindow.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/BehaviorTreeNodeException.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"

namespace CodeBase {

namespace {

// Concrete node classes by their run-time type. Filled from the registry the first time a class
// is asked for, and again when a class registered later is met.
class NodeTypeIndex {
public:
    const engine::TypeInfo* Find(const BaseBehaviorTreeNode& node) {
        auto it = _byType.find(typeid(node));
        // A miss rebuilds the index only when the number of creatable node classes has changed, so
        // asking again for an unregistered class does not build all the probes anew.
        if (it == _byType.end() && _indexedCount != Registered().size()) {
            Rebuild();
            it = _byType.find(typeid(node));
        }
        return it != _byType.end() ? it->second : nullptr;
    }

private:
    static std::vector<const engine::TypeInfo*> Registered() {
        std::vector<const engine::TypeInfo*> nodes;
        const engine::TypeInfo& base = engine::TypeRegistry::Get<BaseBehaviorTreeNode>();
        for (const engine::TypeInfo* info :
             engine::TypeRegistry::Instance().OfKind(engine::TypeKind::Node)) {
            // Classes without a create function are left out: no probe can be built from them.
            if (info->create && info->IsA(base)) {
                nodes.push_back(info);
            }
        }
        return nodes;
    }

    void Rebuild() {
        const std::vector<const engine::TypeInfo*> nodes = Registered();
        for (const engine::TypeInfo* info : nodes) {
            // The registry entry holds no std::type_info here, so one instance is built and typeid
            // reads its concrete class through the base reference.
            const std::unique_ptr<BaseBehaviorTreeNode> probe(
                static_cast<BaseBehaviorTreeNode*>(info->create()));
            _byType[typeid(*probe)] = info;
        }
        _indexedCount = nodes.size();
    }

    std::unordered_map<std::type_index, const engine::TypeInfo*> _byType;
    std::size_t _indexedCount = 0;
};

NodeTypeIndex& TypeIndex() {
    static NodeTypeIndex index;
    return index;
}

// For error messages: never throws.
std::string NameOf(const BaseBehaviorTreeNode& node) {
    // Falls back to the implementation's type name where GetNodeType would throw and hide the
    // error being reported.
    const engine::TypeInfo* info = TypeIndex().Find(node);
    return info != nullptr ? info->name : typeid(node).name();
}

}  // namespace

void BaseBehaviorTreeNode::Reflect(engine::TypeBuilder<BaseBehaviorTreeNode>& type) {
    type.Field("GraphPosition", &BaseBehaviorTreeNode::GraphPosition, HideInEditorWindow);
}

ENGINE_REGISTER_NODE(BaseBehaviorTreeNode)

const engine::TypeInfo& BaseBehaviorTreeNode::GetNodeType() const {
    const engine::TypeInfo* info = TypeIndex().Find(*this);
    if (info == nullptr) {
        throw engine::InvalidOperationException(
            std::string("The behaviour-tree node class '") + typeid(*this).name() +
            "' is not registered (ENGINE_REGISTER_NODE with a Reflect "
            "that names its base)");
    }
    return *info;
}

bool BaseBehaviorTreeNode::IsContinuation(int frame) noexcept {
    // With a last tick in frame 7, frame 8 continues (7 + 1 == 8), while frame 9 or a second tick
    // in frame 7 does not. Without the first test, 0 would count as a continuation in frame 1.
    return frame > 0 && frame + 1 == engine::Time::FrameCount();
}

int BaseBehaviorTreeNode::CurrentFrame() noexcept {
    return engine::Time::FrameCount();
}

BehaviorTreeNodeStatus BaseBehaviorTreeNode::TickChild(BaseBehaviorTreeNode* child) {
    if (child == nullptr) {
        // Raised inside the parent's own Update, so the path ends at the parent, not at the unset
        // child.
        throw engine::InvalidOperationException("a child reference is not set");
    }
    return Tick(*child);
}

BehaviorTreeNodeStatus BaseBehaviorTreeNode::Tick(BaseBehaviorTreeNode& node) {
    try {
        // When Update throws, the assignment is skipped and the node keeps its previous status.
        node._status = node.Update();
    } catch (BehaviorTreeNodeException& error) {
        // This handler must stand before the std::exception one, which would also match and wrap
        // the error again. The same object is extended and rethrown: "WaitNode" becomes
        // "SequenceNode > WaitNode".
        error.AddParent(NameOf(node));
        throw;
    } catch (const std::exception& error) {
        throw BehaviorTreeNodeException(NameOf(node), error.what());
    } catch (...) {
        throw BehaviorTreeNodeException(NameOf(node), "an unknown error");
    }
    return node._status;
}

}  // namespace CodeBase
