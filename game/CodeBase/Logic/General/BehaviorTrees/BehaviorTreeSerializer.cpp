#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeSerializer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/CompositeNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/DecoratorNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/RootNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/BehaviorTreeAssetNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/RandomNode.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Log.h"

namespace CodeBase {

namespace {

using engine::Json;

// The context's tables point at these entries, so they must not move once indexed. The json
// pointer refers into the parsed document, which has to outlive the read.
struct NodeEntry {
    std::shared_ptr<BaseBehaviorTreeNode> node;
    const Json* json;
    std::string label;  // "node <id> (<class>)", the place in messages
    std::string id;     // as written in the file
};

class TreeReadContext final : public engine::CatalogueReadContext {
public:
    // `self` is the file's catalogue entry, when it has one.
    TreeReadContext(std::string file, engine::AssetCatalogue* catalogue,
                    const engine::CatalogueEntry* self)
        : CatalogueReadContext(std::move(file), catalogue), _catalogue(catalogue) {
        // The catalogue's chain of loads holds this file when the catalogue loads it; the tree
        // files of that chain are those that lead to this one.
        if (catalogue != nullptr) {
            for (const engine::CatalogueEntry* entry : catalogue->LoadChain()) {
                if (entry->type == BehaviorTreeSerializer::kCatalogueType) {
                    _trees.push_back(entry);
                }
            }
        }
        if (self != nullptr && (_trees.empty() || _trees.back() != self)) {
            _trees.push_back(self);
        }
    }

    std::shared_ptr<engine::Object> ResolveAsset(std::string_view key,
                                                 engine::TypeId wanted) override {
        const engine::CatalogueEntry* entry =
            _catalogue != nullptr ? _catalogue->Find(key) : nullptr;
        if (entry != nullptr && entry->type == BehaviorTreeSerializer::kCatalogueType) {
            for (std::size_t i = 0; i < _trees.size(); ++i) {
                if (_trees[i] != entry) {
                    continue;
                }
                std::string chain;
                for (std::size_t j = i; j < _trees.size(); ++j) {
                    chain += _trees[j]->key + " -> ";
                }
                Fail("the sub-tree asset '" + std::string(key) +
                     "' leads back to a tree that contains it (" + chain + entry->key + ")");
            }
            if (_trees.size() >= BehaviorTreeSerializer::kMaxSubTreeChain) {
                Fail("the sub-tree '" + std::string(key) + "' would be the " +
                     engine::OrdinalText(_trees.size() + 1) +
                     " tree file of a chain of sub-trees (" +
                     engine::LoadChainText(_trees, entry->key) + "); more than " +
                     std::to_string(BehaviorTreeSerializer::kMaxSubTreeChain) +
                     " cannot fit in a tree nested at most " +
                     std::to_string(BehaviorTreeSerializer::kMaxDepth) + " nodes deep");
            }
        }
        return CatalogueReadContext::ResolveAsset(key, wanted);
    }

    std::unordered_map<std::string, NodeEntry*> byId;  // by the id's JSON text
    std::unordered_map<const BaseBehaviorTreeNode*, NodeEntry*> byNode;

private:
    engine::AssetCatalogue* _catalogue;
    // The tree files being loaded, outermost first, this one last.
    std::vector<const engine::CatalogueEntry*> _trees;
};

// Writes asset references as an object holding the asset's name, and holds the number given to
// each node so that references can be written as ids.
class TreeWriteContext final : public engine::WriteContext {
public:
    void WriteObject(const engine::Object* object, const engine::TypeInfo&, Json& out) override {
        out = Json{{"asset", object->Name()}};
    }

    std::unordered_map<const BaseBehaviorTreeNode*, int> ids;
};

std::string IdText(const Json& id) {
    // The JSON text keeps the quotes of a string, so the integer 1 and the string "1" are two
    // different ids.
    return id.dump();
}

// Saturating, so that a listing that grows exponentially cannot wrap around.
std::uint64_t AddCounts(std::uint64_t a, std::uint64_t b) {
    // The sum is tested by subtraction, which cannot overflow. With a at the maximum less 1 and b
    // at 5, the limit is the maximum less 5, so the result is the maximum.
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                            : a + b;
}

// Checks the tree rules on the nodes the root reaches, and measures them: the depth of the tree
// and the length of its launch listing, sub-trees included. Shared nodes are measured once, so
// the check stays linear in the number of nodes however many paths lead to them.
class TreeChecker {
public:
    explicit TreeChecker(TreeReadContext& context) : _context(context) {}

    // The root counts as depth 1.
    void Check(const BaseBehaviorTreeNode& root) { Visit(root, 1); }
    // Meaningful after Check, which enters a node in the table when it first visits it.
    bool Reached(const BaseBehaviorTreeNode& node) const { return _measures.contains(&node); }

private:
    // An entry with done still false belongs to a node on the current path, whose children are
    // being measured.
    struct Measure {
        bool done = false;
        int height = 0;             // nodes from this one down to its deepest leaf, itself included
        std::uint64_t listing = 0;  // entries of the launch listing for this node and those below it
    };

    // Nodes of sub-tree assets were checked when their own files loaded; they are measured here
    // and named by the sub-tree node of this file through which they are reached.
    std::string Label(const BaseBehaviorTreeNode& node) const {
        const auto found = _context.byNode.find(&node);
        if (found != _context.byNode.end()) {
            return found->second->label;
        }
        // A node outside this file can be met only while a sub-tree node is entered, so _entered
        // is set here.
        return _context.byNode.at(_entered)->label + "/sub-tree '" + _enteredAsset + "'/" +
               node.GetNodeType().name;
    }
    std::string Id(const BaseBehaviorTreeNode& node) const {
        const auto found = _context.byNode.find(&node);
        return found != _context.byNode.end() ? found->second->id : "(" + node.GetNodeType().name + ")";
    }

    [[noreturn]] void Fail(const BaseBehaviorTreeNode& node, const std::string& rule) {
        // The node's label becomes part of the error's place for as long as this scope lives,
        // which covers the throwing call.
        engine::ScopedReadPath at(_context, Label(node));
        _context.Fail(rule);
    }

    [[noreturn]] void FailDepth(const BaseBehaviorTreeNode& node) {
        Fail(node, "the tree nests more than " + std::to_string(BehaviorTreeSerializer::kMaxDepth) +
                       " nodes deep here (counted from the root, sub-trees included)");
    }

    // Handles the three states of a child: not yet seen, so it is visited; still in progress, so
    // the link closes a cycle; or finished, so its measure is reused.
    Measure VisitChild(const BaseBehaviorTreeNode& parent,
                       const std::shared_ptr<BaseBehaviorTreeNode>& child, const std::string& field,
                       int depth) {
        if (!child) {
            Fail(parent, field + " is not set");
        }
        auto found = _measures.find(child.get());
        if (found == _measures.end()) {
            return Visit(*child, depth);
        }
        if (!found->second.done) {
            std::string cycle;
            bool inCycle = false;
            // Skips the path above the repeated node, so the message shows just the ring. With
            // nodes 1, 2 and 3 on the path and 3 naming 2, it reads "2 -> 3 -> 2".
            for (const BaseBehaviorTreeNode* node : _path) {
                inCycle = inCycle || node == child.get();
                if (inCycle) {
                    cycle += Id(*node) + " -> ";
                }
            }
            Fail(parent, "the nodes form a cycle (" + cycle + Id(*child) + ")");
        }
        // A measured node can be reached again at a greater depth than the first time, so the
        // limit is tested anew. A child of height 3 met at depth 5 has its deepest node at 5 + 3 -
        // 1 = 7.
        if (depth + found->second.height - 1 > BehaviorTreeSerializer::kMaxDepth) {
            FailDepth(*child);
        }
        return found->second;
    }

    Measure Visit(const BaseBehaviorTreeNode& node, int depth) {
        if (depth > BehaviorTreeSerializer::kMaxDepth) {
            FailDepth(node);
        }
        // The unfinished entry must exist before the children are visited, since a link back to
        // this node is recognised by it.
        _measures.emplace(&node, Measure{});
        _path.push_back(&node);
        // Height gathers the tallest child and gains this node at the end; listing starts at 1 for
        // the node itself. A leaf ends with height 1 and listing 1, a decorator above it with 2
        // and 2.
        Measure measure{true, 0, 1};
        const auto below = [&](const std::shared_ptr<BaseBehaviorTreeNode>& child,
                               const std::string& field) {
            const Measure measured = VisitChild(node, child, field, depth + 1);
            measure.height = std::max(measure.height, measured.height);
            // The listing adds up per link, not per distinct node: a composite that names the same
            // leaf twice has 1 + 1 + 1 = 3.
            measure.listing = AddCounts(measure.listing, measured.listing);
        };
        switch (node.Kind()) {
            case BehaviorTreeNodeKind::Root:
                below(static_cast<const RootNode&>(node).Child, "Child");
                break;
            case BehaviorTreeNodeKind::Decorator:
                below(static_cast<const DecoratorNode&>(node).Child, "Child");
                break;
            case BehaviorTreeNodeKind::Composite: {
                const auto& children = static_cast<const CompositeNode&>(node).Children;
                if (children.empty() && dynamic_cast<const RandomNode*>(&node) != nullptr) {
                    Fail(node, "a RandomNode needs at least one child");
                }
                for (std::size_t i = 0; i < children.size(); ++i) {
                    below(children[i], "entry " + std::to_string(i) + " of Children");
                }
                break;
            }
            case BehaviorTreeNodeKind::SubTree: {
                const BehaviorTreeAsset* asset =
                    static_cast<const BehaviorTreeAssetNode&>(node).BehaviorTreeAsset().Get();
                if (asset == nullptr) {
                    Fail(node, "_behaviorTreeAsset is not set: a sub-tree node needs a tree asset");
                }
                if (!asset->Graph() || !asset->Graph()->Root()) {
                    Fail(node, "the sub-tree asset '" + asset->Name() + "' has no graph");
                }
                // A launch lists the sub-tree's nodes after this one, and a tick goes on into them.
                const bool own = _entered == nullptr;
                // Set by the outermost sub-tree node alone. Sub-trees inside it leave it
                // unchanged, so messages name a node the reader can find in this file.
                if (own) {
                    _entered = &node;
                    _enteredAsset = asset->Name();
                }
                // The sub-tree's root is a level of its own, one deeper than the node that refers
                // to it.
                below(asset->Graph()->Root(), "the root of the sub-tree '" + asset->Name() + "'");
                if (own) {
                    _entered = nullptr;
                }
                break;
            }
            case BehaviorTreeNodeKind::Action:
                break;
        }
        _path.pop_back();
        ++measure.height;
        // Tested after the children, so the error names a node whose own children were all within
        // the limit.
        if (measure.listing > BehaviorTreeSerializer::kMaxListing) {
            Fail(node, "a launch would list more than " +
                           std::to_string(BehaviorTreeSerializer::kMaxListing) +
                           " nodes from here down (a node shared by several parents is listed, "
                           "injected and ticked once for each path to it)");
        }
        _measures[&node] = measure;
        return measure;
    }

    TreeReadContext& _context;
    std::unordered_map<const BaseBehaviorTreeNode*, Measure> _measures;
    std::vector<const BaseBehaviorTreeNode*> _path;
    // The sub-tree node of this file being measured through, and its asset's name.
    const BaseBehaviorTreeNode* _entered = nullptr;
    std::string _enteredAsset;
};

// Node references are shared pointers, so nodes that refer to one another in a ring (a refused
// cycle, or a ring the root does not reach) would keep each other alive: their links are cut.
void Unlink(BaseBehaviorTreeNode& node) {
    switch (node.Kind()) {
        case BehaviorTreeNodeKind::Root:
            static_cast<RootNode&>(node).Child.reset();
            break;
        case BehaviorTreeNodeKind::Decorator:
            static_cast<DecoratorNode&>(node).Child.reset();
            break;
        case BehaviorTreeNodeKind::Composite:
            static_cast<CompositeNode&>(node).Children.clear();
            break;
        // A sub-tree node refers to an asset and not to nodes of this file, so there is no node
        // link to cut.
        case BehaviorTreeNodeKind::Action:
        case BehaviorTreeNodeKind::SubTree:
            break;
    }
}

// Unlinks every node read, except those kept once the read has succeeded (the ones the root
// reaches).
class UnlinkGuard {
public:
    explicit UnlinkGuard(std::vector<NodeEntry>& entries) : _entries(entries) {}
    // When the read fails before anything is kept, this unlinks all nodes read so far.
    ~UnlinkGuard() {
        for (NodeEntry& entry : _entries) {
            if (!_kept.contains(entry.node.get())) {
                Unlink(*entry.node);
            }
        }
    }
    UnlinkGuard(const UnlinkGuard&) = delete;
    UnlinkGuard& operator=(const UnlinkGuard&) = delete;

    void Keep(const BaseBehaviorTreeNode& node) { _kept.insert(&node); }

private:
    std::vector<NodeEntry>& _entries;
    std::unordered_set<const BaseBehaviorTreeNode*> _kept;
};

// Finds the class named by an entry and makes sure it is a node class that can be created, with a
// separate message for an abstract one. The cast from type.create() in ReadNodes relies on these
// tests.
const engine::TypeInfo& NodeType(const Json& entry, engine::ReadContext& context) {
    if (!entry.contains("type") || !entry["type"].is_string()) {
        context.Fail("a node needs a \"type\" naming its class");
    }
    const std::string name = entry["type"].get<std::string>();
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(name);
    if (type == nullptr || type->kind != engine::TypeKind::Node ||
        !type->IsA(engine::TypeRegistry::Get<BaseBehaviorTreeNode>())) {
        context.Fail("unknown node class '" + name + "'");
    }
    if (!type->create) {
        context.Fail("'" + name + "' is an abstract node class");
    }
    return *type;
}

void ReadNodes(const Json& nodes, std::vector<NodeEntry>& entries, TreeReadContext& context) {
    if (!nodes.is_array()) {
        engine::ScopedReadPath at(context, "nodes");
        context.Fail("expected an array of nodes");
    }
    // Reserving the full count keeps the vector from reallocating below, which would leave the
    // pointers stored in byId and byNode dangling.
    entries.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Json& entry = nodes[i];
        {
            engine::ScopedReadPath at(context, "nodes");
            // Until the id has been checked, errors give the entry's position in the array; after
            // this block they give its id.
            engine::ScopedReadPath item(context, std::to_string(i));
            if (!entry.is_object()) {
                context.Fail("expected a node object");
            }
            if (!entry.contains("id") ||
                !(entry["id"].is_number_integer() || entry["id"].is_string())) {
                context.Fail("a node needs an \"id\", an integer or a string");
            }
        }
        const std::string id = IdText(entry["id"]);
        engine::ScopedReadPath at(context, "node " + id);
        const engine::TypeInfo& type = NodeType(entry, context);
        // Tested before the node is added, so the tables hold one entry per id.
        if (context.byId.contains(id)) {
            context.Fail("the id " + id + " is given to two nodes");
        }
        NodeEntry& added = entries.emplace_back();
        added.node.reset(static_cast<BaseBehaviorTreeNode*>(type.create()));
        added.json = &entry;
        added.id = id;
        added.label = "node " + id + " (" + type.name + ")";
        context.byId.emplace(id, &added);
        context.byNode.emplace(added.node.get(), &added);
    }
}

void ReadFields(NodeEntry& entry, TreeReadContext& context) {
    engine::ScopedReadPath at(context, entry.label);
    // The two names passed last are keys of the node entry itself, not fields of its class.
    engine::ReadFields(entry.node.get(), entry.node->GetNodeType(), *entry.json, context,
                       {"id", "type"});
}

engine::LoadedAsset LoadTree(const engine::LoadRequest& request) {
    // Passing the guid puts this tree on the loading list, which lets a nested load notice that it
    // leads back here.
    return BehaviorTreeSerializer::Read(engine::ReadJsonFile(request.path, request.displayName),
                                        request.displayName, &request.catalogue,
                                        request.entry.guid);
}

[[maybe_unused]] const bool kRegistered =
    (engine::AssetCatalogue::RegisterLoader<BehaviorTreeAsset>(
         std::string(BehaviorTreeSerializer::kCatalogueType), &LoadTree),
     true);

}  // namespace

engine::LoadedAsset BehaviorTreeSerializer::Read(const Json& json, const std::string& displayName,
                                                 engine::AssetCatalogue* catalogue,
                                                 std::string_view guid) {
    const engine::CatalogueEntry* self =
        catalogue != nullptr && !guid.empty() ? catalogue->Find(guid) : nullptr;
    TreeReadContext context(displayName, catalogue, self);
    if (!json.is_object() || !json.contains("nodes") || !json.contains("root")) {
        context.Fail("a behaviour tree is {\"root\": <node id>, \"nodes\": [<node>, ...]}");
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "root" && key != "nodes") {
            context.Fail("unknown key '" + key + "'");
        }
    }

    std::vector<NodeEntry> entries;
    UnlinkGuard unlink(entries);
    ReadNodes(json["nodes"], entries, context);
    for (NodeEntry& entry : entries) {
        ReadFields(entry, context);
    }
    std::shared_ptr<BaseBehaviorTreeNode> root;
    {
        engine::ScopedReadPath at(context, "root");
        root = ReadNodeReference(json["root"], context);
        if (!root) {
            context.Fail("the root is not set");
        }
        if (root->Kind() != BehaviorTreeNodeKind::Root) {
            context.Fail("the root names " + context.byNode.at(root.get())->label +
                         ", not a RootNode");
        }
    }
    context.RunDeferred();

    TreeChecker checker(context);
    checker.Check(*root);
    // One warning for all of them, naming the first few.
    constexpr std::size_t kNamedUnreached = 5;
    std::size_t unreached = 0;
    std::string named;
    for (const NodeEntry& entry : entries) {
        if (checker.Reached(*entry.node)) {
            unlink.Keep(*entry.node);
        } else if (++unreached <= kNamedUnreached) {
            named += (named.empty() ? "" : ", ") + entry.label;
        }
    }
    if (unreached > 0) {
        engine::Log::Warning(
            displayName + ": " + std::to_string(unreached) +
            (unreached == 1 ? " node is" : " nodes are") +
            " not reached from the root and left out: " + named +
            (unreached > kNamedUnreached
                 ? " and " + std::to_string(unreached - kNamedUnreached) + " more"
                 : ""));
    }

    auto asset = std::make_shared<BehaviorTreeAsset>();
    asset->Graph()->SetRoot(std::static_pointer_cast<RootNode>(root));
    return engine::LoadedAsset{std::move(asset), std::move(context.Dependencies())};
}

Json BehaviorTreeSerializer::Write(const BehaviorTreeGraph& graph) {
    TreeWriteContext context;
    std::vector<BaseBehaviorTreeNode*> order;
    for (BaseBehaviorTreeNode* node : BehaviorTreeGraph::GetNodes(graph)) {
        // A shared node is listed once per parent, but emplace refuses the repeats, so it is
        // written once under the number of its first visit. For a root, a composite and one leaf
        // named twice, the ids are 1, 2 and 3.
        if (context.ids.emplace(node, static_cast<int>(order.size()) + 1).second) {
            order.push_back(node);
        }
    }
    Json nodes = Json::array();
    // The numbering is complete before any field is written, so a reference to a node further down
    // already has its id.
    for (BaseBehaviorTreeNode* node : order) {
        const engine::TypeInfo& type = node->GetNodeType();
        Json entry = Json{{"id", context.ids.at(node)}, {"type", type.name}};
        type.ForEachField(
            [&](const engine::FieldInfo& field) { field.write(node, entry[field.name], context); });
        nodes.push_back(std::move(entry));
    }
    Json root = nullptr;
    // A graph without a root gives a null root and an empty node list, which Read refuses.
    WriteNodeReference(root, graph.Root().get(), context);
    return Json{{"root", std::move(root)}, {"nodes", std::move(nodes)}};
}

// Turns an id in the file into the node created for it in the first pass. Null gives an empty
// pointer in whatever context; for a child link the checker later refuses it if the root reaches
// the node that holds it.
std::shared_ptr<BaseBehaviorTreeNode> BehaviorTreeSerializer::ReadNodeReference(
    const Json& value, engine::ReadContext& context) {
    if (value.is_null()) {
        return nullptr;
    }
    // Field code passes the general context, so the cast finds out whether a tree file is being
    // read and its id table is at hand.
    auto* tree = dynamic_cast<TreeReadContext*>(&context);
    if (tree == nullptr) {
        context.Fail("node references are read only in behaviour-tree files");
    }
    if (!value.is_number_integer() && !value.is_string()) {
        engine::detail::FailType(context, value, "a node id (an integer or a string) or null");
    }
    auto found = tree->byId.find(IdText(value));
    // All nodes are indexed before references are read, so a missing id is a true error and not a
    // matter of order.
    if (found == tree->byId.end()) {
        context.Fail("no node has the id " + IdText(value));
    }
    return found->second->node;
}

void BehaviorTreeSerializer::WriteNodeReference(Json& out, const BaseBehaviorTreeNode* node,
                                                engine::WriteContext& context) {
    auto* tree = dynamic_cast<TreeWriteContext*>(&context);
    // Outside a tree write there are no ids to refer to, so the reference is written as null.
    if (node == nullptr || tree == nullptr) {
        out = nullptr;
        return;
    }
    // The lookup throws for a node without a number. Write has numbered the nodes its listing
    // reaches, which covers the child links it writes.
    out = tree->ids.at(node);
}

}  // namespace CodeBase
