#pragma once
// BaseBehaviorTreeNode: the base of every behaviour-tree node.
//
// A node's one virtual operation is Update, one tick. A parent ticks a child through TickChild,
// which writes the child's result into the child's Status right after the child's Update returns.
// An error leaving a child reaches the parent's caller as a BehaviorTreeNodeException that names
// the path of node classes from the outermost node ticked down to the node that raised it.
//
// Fresh start: a node that must tell a fresh start from a continuation keeps the frame number of
// its last tick in `_frame` (0 in every copy) and continues exactly when IsContinuation(_frame)
// holds, that is when _frame + 1 equals engine::Time::FrameCount(). A tick after a frame without
// one, or a second tick within one frame, is a fresh start. Frames are numbered from 1, so a
// `_frame` of 0 means "not ticked yet" (or "start anew") and is never a continuation, also when
// the first tick falls in frame 1.
//
// Registration: nodes travel through the engine's type registry as BaseBehaviorTreeNode (see the
// ReflectionRoot specialisation below). Every node class registers itself in its source file with
// ENGINE_REGISTER_NODE(ClassName) and declares
//     static void Reflect(engine::TypeBuilder<ClassName>& type);
// which lists its persisted fields under their field names and always names its base class
// (`type.Field("_seconds", &WaitNode::_seconds).Base<ActionNode>();`), even when it has no fields
// of its own. Registered fields are the persisted ones: tree files set them and Clone carries them
// over; every other member is run-time state that starts at its initial value in each copy.
// A node that needs services declares one public `void Construct(...)` (see BehaviorTreeSystem).

#include <cstdint>
#include <type_traits>

#include "CodeBase/Logic/General/BehaviorTrees/Base/BehaviorTreeNodeStatus.h"
#include "engine/math/Rect.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class BehaviorTreeGraph;

// Which family a node belongs to, fixed by the class it derives from; lets the graph walk and copy
// nodes without casts. SubTree is the BehaviorTreeAssetNode, an action node.
enum class BehaviorTreeNodeKind : std::uint8_t { Action, SubTree, Composite, Decorator, Root };

class BaseBehaviorTreeNode {
public:
    virtual ~BaseBehaviorTreeNode() = default;
    BaseBehaviorTreeNode(const BaseBehaviorTreeNode&) = delete;
    BaseBehaviorTreeNode& operator=(const BaseBehaviorTreeNode&) = delete;

    // One tick of the node. Called only by its parent (the root by its graph).
    virtual BehaviorTreeNodeStatus Update() = 0;

    // The last result of this node, written by its parent; Success until it is first ticked.
    BehaviorTreeNodeStatus Status() const noexcept { return _status; }
    void SetStatus(BehaviorTreeNodeStatus status) noexcept { _status = status; }

    BehaviorTreeNodeKind Kind() const noexcept { return _kind; }

    // The registry entry of the node's concrete class. Throws engine::InvalidOperationException
    // when that class is not registered.
    const engine::TypeInfo& GetNodeType() const;

    // The node's box in the tree editor's graph view; nothing at run time reads it.
    engine::Rect GraphPosition;

    static void Reflect(engine::TypeBuilder<BaseBehaviorTreeNode>& type);

protected:
    explicit BaseBehaviorTreeNode(BehaviorTreeNodeKind kind) noexcept : _kind(kind) {}

    // Ticks child, writes its Status and returns its result. Throws when child is null.
    BehaviorTreeNodeStatus TickChild(BaseBehaviorTreeNode* child);

    static bool IsContinuation(int frame) noexcept;
    static int CurrentFrame() noexcept;

private:
    friend class BehaviorTreeGraph;

    static BehaviorTreeNodeStatus Tick(BaseBehaviorTreeNode& node);

    BehaviorTreeNodeStatus _status = BehaviorTreeNodeStatus::Success;
    BehaviorTreeNodeKind _kind;
};

}  // namespace CodeBase

template <class T>
struct engine::ReflectionRoot<
    T, std::enable_if_t<std::is_base_of_v<CodeBase::BaseBehaviorTreeNode, T>>> {
    using type = CodeBase::BaseBehaviorTreeNode;
};
