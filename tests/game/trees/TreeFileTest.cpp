/*
 * Writes behaviour tree files to a temporary folder, loads them through the engine's asset
 * catalogue and checks the resulting graph, error text or warning. A test adds its files first and
 * then loads one key. Sub-trees load while the file that names them is being read, so a mistake
 * deep in a chain comes out as one error from the outermost load. Ticked nodes report to a shared
 * TickLog, which the fixture clears before each test. The last test reads the type registry and
 * needs no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeSerializer.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/BehaviorTreeAssetNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/SequenceNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/LimitSuccessCountNode.h"
#include "TreeTestNodes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace CodeBase {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class TreeFileTest : public ::testing::Test {
protected:
    // The process id and the test name in the folder name keep tests that run at the same time out
    // of each other's files. The folder is removed before it is made, so leftovers of a crashed
    // run with the same id cannot be picked up.
    TreeFileTest()
        : _root(fs::temp_directory_path() /
                ("bonefall-trees-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        fs::remove_all(_root);
        fs::create_directories(_root / "trees");
        fs::create_directories(_root / "templates");
        catalogue.SetContentRoot(_root);
        TickLog().clear();
    }
    ~TreeFileTest() override { fs::remove_all(_root); }

    // The stream is a temporary, so the file is flushed and closed at the end of its statement,
    // before a load can read it. The entry gives the tree a second name, its key with guid- in
    // front, and a path relative to the content root.
    void AddTree(const std::string& key, const std::string& text) {
        std::ofstream(_root / "trees" / (key + ".json")) << text;
        catalogue.AddEntry({key, "guid-" + key, "BehaviorTree", "trees/" + key + ".json"});
    }

    void AddTemplate(const std::string& key, const std::string& text) {
        std::ofstream(_root / "templates" / (key + ".json")) << text;
        catalogue.AddEntry({key, "guid-" + key, "Template", "templates/" + key + ".json"});
    }

    // <prefix>1 names <prefix>2 as its sub-tree, and so on; the last one holds `last`.
    void SubTreeChain(const std::string& prefix, int files,
                      const std::string& last = R"("type": "ScriptedNode", "Label": "leaf")") {
        // SubTreeChain("Long", 3) writes Long1, which names Long2, which names Long3, which holds
        // `last`. Each file has exactly two nodes, a root and one child, and the depth limits
        // tested below are worked out from that.
        for (int file = 1; file <= files; ++file) {
            // Both alternatives are lists of JSON fields without the node's outer braces, because
            // the id before them and the closing text after them are added for either kind.
            const std::string second =
                file < files
                    ? R"("type": "BehaviorTreeAssetNode", "_behaviorTreeAsset": {"asset": ")" +
                          prefix + std::to_string(file + 1) + R"("})"
                    : last;
            AddTree(
                prefix + std::to_string(file),
                R"({"root": 1, "nodes": [{"id": 1, "type": "RootNode", "Child": 2}, {"id": 2, )" +
                    second + "}]}");
        }
    }

    // Gives null when the key holds an asset of another type. A load that fails throws instead,
    // and the tests of broken files catch that.
    std::shared_ptr<BehaviorTreeAsset> Load(const std::string& key) {
        return std::dynamic_pointer_cast<BehaviorTreeAsset>(catalogue.LoadNow(key));
    }

    engine::Engine engine;
    // Declared after the engine, since it is bound to one of the engine's facilities.
    engine::AssetCatalogue& catalogue = engine.GetFacility<engine::AssetCatalogue>();

private:
    fs::path _root;
};

TEST_F(TreeFileTest, AFileKeepsClassesFieldsSharingOrderAndSubTreeAssets) {
    AddTree("Sub", R"({"root": 1, "nodes": [{"id": 1, "type": "RootNode", "Child": 2},
                                            {"id": 2, "type": "ScriptedNode", "Label": "sub"}]})");
    // Ids may be strings or numbers. Node 3 stands twice among the children, and nodes 5 and 6
    // name the same sub-tree, once by its key and once by its guid.
    AddTree("Main", R"({"root": "top", "nodes": [
        {"id": "top", "type": "RootNode", "GraphPosition": [1, 2, 30, 40], "Child": 2},
        {"id": 2, "type": "SequenceNode", "Children": [3, 4, 3, 5, 6]},
        {"id": 3, "type": "ScriptedNode", "Label": "shared", "Results": ["Success"], "Offset": [1, 2, 3],
         "Curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2, "inTangent": 1}], "postWrapMode": "Loop"}},
        {"id": 4, "type": "LimitSuccessCountNode", "_count": 1, "Child": 7},
        {"id": 5, "type": "BehaviorTreeAssetNode", "_behaviorTreeAsset": {"asset": "Sub"}},
        {"id": 6, "type": "BehaviorTreeAssetNode", "_behaviorTreeAsset": {"asset": "guid-Sub"}},
        {"id": 7, "type": "ScriptedNode", "Label": "limited"}]})");

    const std::shared_ptr<BehaviorTreeAsset> asset = Load("Main");
    ASSERT_TRUE(asset);
    const RootNode& root = *asset->Graph()->Root();
    EXPECT_EQ(root.GraphPosition, engine::Rect(1.0f, 2.0f, 30.0f, 40.0f));
    const auto& children = static_cast<SequenceNode&>(*root.Child).Children;
    ASSERT_EQ(children.size(), 5u);
    // A node listed twice must be one shared object, not two equal ones, so the pointers are
    // compared.
    EXPECT_EQ(children[0], children[2]);
    const auto& shared = static_cast<ScriptedNode&>(*children[0]);
    EXPECT_EQ(shared.Label, "shared");
    EXPECT_EQ(shared.Results, std::vector<Status>{Status::Success});
    EXPECT_EQ(shared.Offset, engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(shared.Curve.length(), 2);
    EXPECT_EQ(shared.Curve.postWrapMode, engine::WrapMode::Loop);
    // The file gives this key no outTangent, so the last value reads as 0.
    EXPECT_EQ(shared.Curve.keys()[1], engine::Keyframe(1.0f, 2.0f, 1.0f, 0.0f));
    const std::shared_ptr<engine::Object> sub = catalogue.LoadNow("Sub");
    // Key and guid must both lead to the one asset the catalogue holds, hence the comparison by
    // address.
    EXPECT_EQ(static_cast<BehaviorTreeAssetNode&>(*children[3]).BehaviorTreeAsset().Get(),
              sub.get());
    EXPECT_EQ(static_cast<BehaviorTreeAssetNode&>(*children[4]).BehaviorTreeAsset().Get(),
              sub.get());

    // The copy ticks the children in file order, the limit letting one success through.
    const std::shared_ptr<BehaviorTreeGraph> copy = asset->Graph()->Clone();
    copy->Update();
    // "shared" comes twice because node 3 is listed twice, and "sub" twice because two nodes lead
    // to the same tree. One Update gets through the whole sequence, so no child holds it up for a
    // later tick.
    EXPECT_EQ(TickLog(), (std::vector<std::string>{"shared", "limited", "shared", "sub", "sub"}));

    // Written and read again, the graph is the same.
    const json written = BehaviorTreeSerializer::Write(*asset->Graph());
    const engine::LoadedAsset reread = BehaviorTreeSerializer::Read(written, "written", &catalogue);
    // The reread graph consists of other node objects, so the two are compared through their
    // written form. Reading is given the catalogue because the sub-tree references have to be
    // found again.
    EXPECT_EQ(
        BehaviorTreeSerializer::Write(*static_cast<BehaviorTreeAsset&>(*reread.asset).Graph()),
        written);
    // The shared node is written once although it has two places among the children. Index 3 is
    // the limit node, and index 5 is one of the two sub-tree nodes, whose reference is written by
    // key.
    EXPECT_EQ(written["nodes"].size(), 7u);
    EXPECT_EQ(written["nodes"][3]["_count"], 1);
    EXPECT_EQ(written["nodes"][5]["_behaviorTreeAsset"], (json{{"asset", "Sub"}}));
}

// Nodes 2 to count + 1, a chain of inverters, down to node count + 2 with the fields of `leaf`.
std::string DecoratorChain(int count, const std::string& leaf = R"("type": "ScriptedNode")") {
    // The root takes id 1 and is level 1, so in such a chain a node's id is also its depth:
    // DecoratorChain(199) ends in node 201 at level 201. Each inverter can be followed by a comma,
    // as the leaf always comes after it.
    std::string nodes;
    for (int id = 2; id < count + 2; ++id) {
        nodes += R"({"id": )" + std::to_string(id) + R"(, "type": "InverterNode", "Child": )" +
                 std::to_string(id + 1) + "}, ";
    }
    return nodes + R"({"id": )" + std::to_string(count + 2) + ", " + leaf + "}";
}

// `layers` layers of two parallel nodes, each pointing to both nodes of the next layer, from node
// 2 down: 62 nodes for 30 layers, but 2^31 paths to the last ones.
std::string Lattice(int layers) {
    // With the root the lattice is only 32 levels deep, so the limit on nesting does not catch it.
    // Counted once per path, the root, node 2 and the first 13 layers give 1 + 1 + 2 + 4 + ... +
    // 8192 = 16384 entries, already more than the 10000 a launch may list.
    std::string nodes = R"({"id": 2, "type": "ParallelNode", "Children": [10, 11]})";
    for (int layer = 1; layer <= layers; ++layer) {
        for (int side = 0; side < 2; ++side) {
            // Layer 3 is nodes 30 and 31, both pointing to 40 and 41. Layers start at 1, so no id
            // meets the 1 and 2 used above them. The last layer has no children, which ends the
            // lattice.
            const int id = layer * 10 + side;
            const std::string next = std::to_string((layer + 1) * 10);
            nodes += R"(, {"id": )" + std::to_string(id) +
                     (layer < layers ? R"(, "type": "ParallelNode", "Children": [)" + next + ", " +
                                           std::to_string((layer + 1) * 10 + 1) + "]}"
                                     : R"(, "type": "ScriptedNode"})");
        }
    }
    return nodes;
}

TEST_F(TreeFileTest, ABrokenTreeFailsItsLoadNamingTheFileTheNodeAndTheRule) {
    // One broken file and the pieces its error must contain. The pieces are searched for
    // separately, so their order in the message is not checked.
    struct Case {
        const char* key;
        std::string nodes;  // the "nodes" array after the root node {"id": 1, "type": "RootNode",
                            // "Child": 2}
        std::vector<std::string> message;
        // A default value, so a case gives a fourth entry only when it needs a different root
        // node.
        std::string root = R"({"id": 1, "type": "RootNode", "Child": 2})";
    };
    // Several numbers here lie past the range of the field's type. 4294967297 is 2^32 + 1 and
    // would turn into 1 if cut to 32 bits, a believable count. 1e39 fits a double but not a float,
    // whose largest value is about 3.4e38. 1e400 is past even a double, so that case fails in the
    // JSON parser, with a file position instead of a node.
    const std::vector<Case> cases = {
        {"RootWithoutChild",
         "",
         {"trees/RootWithoutChild.json", "node 1 (RootNode)", "Child is not set"},
         R"({"id": 1, "type": "RootNode"})"},
        {"DecoratorWithoutChild",
         R"({"id": 2, "type": "InverterNode"})",
         {"node 2 (InverterNode)", "Child is not set"}},
        {"EmptyEntry",
         R"({"id": 2, "type": "SequenceNode", "Children": [3, null]}, {"id": 3, "type": "ScriptedNode"})",
         {"node 2 (SequenceNode)", "entry 1 of Children is not set"}},
        {"EmptyRandom",
         R"({"id": 2, "type": "RandomNode"})",
         {"node 2 (RandomNode)", "a RandomNode needs at least one child"}},
        {"SubTreeWithoutAsset",
         R"({"id": 2, "type": "BehaviorTreeAssetNode", "_behaviorTreeAsset": null})",
         {"node 2 (BehaviorTreeAssetNode)", "_behaviorTreeAsset is not set"}},
        {"NodeCycle",
         R"({"id": 2, "type": "SequenceNode", "Children": [3]}, {"id": 3, "type": "InverterNode", "Child": 2})",
         {"node 3 (InverterNode)", "the nodes form a cycle (2 -> 3 -> 2)"}},
        {"SelfSubTree",
         R"({"id": 2, "type": "BehaviorTreeAssetNode", "_behaviorTreeAsset": {"asset": "SelfSubTree"}})",
         {"trees/SelfSubTree.json", "node 2 (BehaviorTreeAssetNode)/_behaviorTreeAsset",
          "leads back to a tree that contains it (SelfSubTree -> SelfSubTree)"}},
        {"LoopA",
         R"({"id": 2, "type": "BehaviorTreeAssetNode", "_behaviorTreeAsset": {"asset": "LoopB"}})",
         {"trees/LoopA.json", "trees/LoopB.json", "(LoopA -> LoopB -> LoopA)"}},
        {"UnknownClass",
         R"({"id": 2, "type": "FlyNode"})",
         {"trees/UnknownClass.json: /node 2: unknown node class 'FlyNode'"}},
        {"AbstractClass",
         R"({"id": 2, "type": "CompositeNode"})",
         {"'CompositeNode' is an abstract node class"}},
        {"UnknownField",
         R"({"id": 2, "type": "ScriptedNode", "Speed": 3})",
         {"node 2 (ScriptedNode)", "'Speed' is not a field of ScriptedNode"}},
        {"WrongValue",
         R"({"id": 2, "type": "ScriptedNode", "Label": 5})",
         {"node 2 (ScriptedNode)/Label", "expected a string"}},
        {"UnknownId",
         R"({"id": 2, "type": "SequenceNode", "Children": [9]})",
         {"node 2 (SequenceNode)/Children/0", "no node has the id 9"}},
        {"RepeatedId",
         R"({"id": 2, "type": "SequenceNode"}, {"id": 2, "type": "SelectorNode"})",
         {"/node 2: the id 2 is given to two nodes"}},
        {"RootIsNoRootNode",
         R"({"id": 2, "type": "SequenceNode"})",
         {"the root names node 2 (SequenceNode), not a RootNode"},
         R"({"id": 1, "type": "SequenceNode", "Children": [2]})"},
        // Values out of range are not taken silently.
        {"CountPastInt",
         R"({"id": 2, "type": "LimitSuccessCountNode", "_count": 4294967297, "Child": 3}, {"id": 3, "type": "ScriptedNode"})",
         {"node 2 (LimitSuccessCountNode)/_count", "expected an integer from -2147483648 to 2147483647"}},
        {"OffsetPastFloat",
         R"({"id": 2, "type": "ScriptedNode", "Offset": [0, 1e39, 0]})",
         {"node 2 (ScriptedNode)/Offset/1", "expected a finite number"}},
        {"NumberPastDouble",
         R"({"id": 2, "type": "ScriptedNode", "Offset": [0, 1e400, 0]})",
         {"trees/NumberPastDouble.json:1:", "number overflow parsing '1e400'"}},
        {"EnumerationByAnUnknownNumber",
         R"({"id": 2, "type": "SpawnEnemyNode", "EnemyType": 99})",
         {"node 2 (SpawnEnemyNode)/EnemyType", "99 is not a value of EnemyType"}},
        // Bounded so that copies, listings and ticks stay small.
        {"DeepChain",
         DecoratorChain(5000),
         {"trees/DeepChain.json: /node 257 (InverterNode): the tree nests more than 256 nodes deep here"}},
        {"DeepThroughASubTree",
         DecoratorChain(100, R"("type": "BehaviorTreeAssetNode", "_behaviorTreeAsset": {"asset": "Deep200"})"),
         {"/node 102 (BehaviorTreeAssetNode)/sub-tree 'Deep200'/InverterNode: the tree nests more than 256"}},
        {"Lattice",
         Lattice(30),
         {"trees/Lattice.json", "a launch would list more than 10000 nodes from here down"}},
    };
    // Names LoopA back, so the LoopA case is a cycle across two files, each of which looks correct
    // by itself. Both must be in the catalogue before the loop below loads LoopA.
    AddTree("LoopB", R"({"root": 1, "nodes": [{"id": 1, "type": "RootNode", "Child": 2},
        {"id": 2, "type": "BehaviorTreeAssetNode", "_behaviorTreeAsset": {"asset": "LoopA"}}]})");
    // Root, 199 inverters and a leaf make 201 levels, which fits by itself. DeepThroughASubTree
    // reaches this file from node 102 at level 102, so together they would need 303 levels, and
    // the limit of 256 is broken only across the two files.
    AddTree("Deep200", R"({"root": 1, "nodes": [{"id": 1, "type": "RootNode", "Child": 2}, )" +
                           DecoratorChain(199) + "]}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // This one case points "root" at node 2, a SequenceNode, while the others name node 1.
        const std::string rootId = std::string(c.key) == "RootIsNoRootNode" ? "2" : "1";
        // The comma is left out when a case has no further nodes. A trailing one would be a syntax
        // error and hide the rule under test.
        AddTree(c.key, "{\"root\": " + rootId + ", \"nodes\": [" + c.root +
                           (c.nodes.empty() ? "" : ", ") + c.nodes + "]}");
        try {
            Load(c.key);
            // A non-fatal failure, so the remaining cases still run. Only AssetError is caught
            // below: a load that fails with another exception type fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& error) {
            for (const std::string& part : c.message) {
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
                    << error.what() << "\nlacks: " << part;
            }
        }
    }
}

TEST_F(TreeFileTest, AChainOfSubTreeFilesTooLongToFitIsRefusedWhileItLoads) {
    // Each file takes two levels (its root and its sub-tree node), so 128 files fill the 256
    // levels.
    SubTreeChain("Long", 3000);
    // Refused at the 129th file although 3000 exist. Each sub-tree is loaded inside the load that
    // names it, so a check made only on the finished tree would first need 3000 loads nested in
    // each other.
    try {
        Load("Long1");
        ADD_FAILURE() << "loaded";
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        // The error collects a part from each file on its way out, so one message shows both where
        // the chain starts and the last file allowed, Long128, which names the one too many.
        for (const char* part :
             {"trees/Long1.json: /node 2 (BehaviorTreeAssetNode)/_behaviorTreeAsset",
              "trees/Long128.json: /node 2 (BehaviorTreeAssetNode)/_behaviorTreeAsset: the "
              "sub-tree 'Long129' would be the 129th tree file of a chain of sub-trees (Long1 -> "
              "Long2 -> Long3 -> ... -> Long127 -> Long128 -> Long129); more than 128 cannot fit "
              "in a tree nested at most 256 nodes deep"}) {
            // With a part for each of 128 files the message is long, so a failure prints only its
            // end, where the broken rule stands.
            EXPECT_NE(message.find(part), std::string::npos)
                << message.substr(message.size() - 600) << "\nlacks: " << part;
        }
    }

    // Exactly at the limit: 127 files take 254 levels, and the root and leaf of the last one are
    // levels 255 and 256. The new prefix keeps these keys apart from the Long files in the same
    // catalogue.
    SubTreeChain("Full", 128);
    const std::shared_ptr<BehaviorTreeAsset> full = Load("Full1");
    ASSERT_TRUE(full);
    full->Graph()->Clone()->Update();
    // One tick passes through all 128 files and reaches the single leaf. The refused Long chain
    // never ran, so it adds nothing to the log.
    EXPECT_EQ(TickLog(), std::vector<std::string>{"leaf"});
}

TEST_F(TreeFileTest, AChainOfNestedLoadsOfEveryTypeIsRefusedAtTheCatalogueLimit) {
    // A tree names a sub-tree, and so on for 100 tree files; the last one's sub-tree names a
    // template, whose material names a template, and so on for 3000 template files: every file
    // is loaded inside the one that names it, whatever their types.
    for (int file = 1; file <= 3000; ++file) {
        AddTemplate("Link" + std::to_string(file),
                    R"({"components": [{"type": "MeshRenderer", "materials": [{"asset": "Link)" +
                        std::to_string(file + 1) + R"("}]}]})");
    }
    // 100 tree files stay below the 128 allowed in a chain of sub-trees, so that rule does not
    // fire and the catalogue's own limit is the one met. Link1 is a template where a tree belongs,
    // but the chain is refused while Link1 is still loading, before its type could matter.
    SubTreeChain("Deep", 100,
                 R"("type": "BehaviorTreeAssetNode", "_behaviorTreeAsset": {"asset": "Link1"})");
    const std::size_t limit = engine::AssetCatalogue::kMaxLoadChain;
    // The first 100 files of the chain are trees, so Link n is file 100 + n, and the first refused
    // file is number limit + 1. With a limit of 200, for example, that would be file 201, which is
    // Link101.
    const std::string refused = "Link" + std::to_string(limit + 1 - 100);
    try {
        Load("Deep1");
        ADD_FAILURE() << "loaded";
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        // The parts cover the start of the chain, the step from the last tree to the first
        // template, and the refusal. The two links listed before the refused one follow from the
        // same sum: with a limit of 200 they would be Link99 and Link100, ahead of Link101.
        for (const std::string& part :
             {std::string("trees/Deep1.json: /node 2 (BehaviorTreeAssetNode)/_behaviorTreeAsset: "
                          "the asset 'Deep2' cannot be loaded: trees/Deep2.json: "),
              std::string("trees/Deep100.json: /node 2 (BehaviorTreeAssetNode)/_behaviorTreeAsset: "
                          "the asset 'Link1' cannot be loaded: templates/Link1.json: "
                          "/components/0/materials/0: the asset 'Link2' cannot be loaded: "),
              "templates/" + refused + ".json: the asset '" + refused + "' would be the " +
                  std::to_string(limit + 1) +
                  "th file of a chain of nested loads (Deep1 -> Deep2 -> Deep3 -> ... -> Link" +
                  std::to_string(limit - 101) + " -> Link" + std::to_string(limit - 100) + " -> " +
                  refused + "); more than " + std::to_string(limit) + " are refused"}) {
            EXPECT_NE(message.find(part), std::string::npos)
                << message.substr(message.size() - 600) << "\nlacks: " << part;
        }
    }
}

TEST_F(TreeFileTest, NodesTheRootDoesNotReachAreLeftOutWithAWarning) {
    // Nodes 4 and 5 refer to each other: left out, they must not keep each other alive.
    AddTree("Loose", R"({"root": 1, "nodes": [{"id": 1, "type": "RootNode", "Child": 2},
        {"id": 2, "type": "ScriptedNode"}, {"id": 3, "type": "ScriptedNode", "Label": "loose"},
        {"id": 4, "type": "SequenceNode", "Children": [5]}, {"id": 5, "type": "InverterNode", "Child": 4}]})");
    // Has to exist before the load, as the warning is logged during it.
    engine::LogCapture log;
    const std::shared_ptr<BehaviorTreeAsset> asset = Load("Loose");
    ASSERT_TRUE(asset);
    // The root and node 2 remain. Nodes 4 and 5 form a cycle, which fails the load when it is
    // reached from the root; here it is not reached, so the load succeeds with a warning.
    EXPECT_EQ(BehaviorTreeGraph::GetNodes(*asset->Graph()).size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "trees/Loose.json: 3 nodes are not reached from the root and left out: "
                        "node 3 (ScriptedNode), node 4 (SequenceNode), node 5 (InverterNode)"),
              1);
    // Counting without a text covers all warnings, so this rules out a second one with other
    // words.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // However many there are, one warning counts them and names the first few.
    std::string loose;
    // Ids 3 to 5002 make 5000 nodes. The warning names the first five, which leaves 4995 for the
    // number at its end.
    for (int id = 3; id < 5003; ++id) {
        loose += R"(, {"id": )" + std::to_string(id) + R"(, "type": "ScriptedNode"})";
    }
    AddTree("ManyLoose", R"({"root": 1, "nodes": [{"id": 1, "type": "RootNode", "Child": 2},
        {"id": 2, "type": "ScriptedNode"})" + loose + "]}");
    ASSERT_TRUE(Load("ManyLoose"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "trees/ManyLoose.json: 5000 nodes are not reached from the root and left "
                        "out: node 3 (ScriptedNode), node 4 (ScriptedNode), node 5 (ScriptedNode), "
                        "node 6 (ScriptedNode), node 7 (ScriptedNode) and 4995 more"),
              1);
    // The capture still holds the warning of the first load, so the total is two, one per file.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(BehaviorTreeNodeRegistry, ListsThePersistedFieldsAndHidesNodeReferencesAndPositions) {
    struct Case {
        const char* type;
        std::vector<std::pair<std::string, bool>> fields;  // name, hidden in the editor
    };
    // Fields common to the node classes stand before a class's own, so _count comes after Child.
    // _behaviorTreeAsset refers to an asset and not to a node of the graph, so it stays visible in
    // the editor.
    const Case cases[] = {
        {"RootNode", {{"GraphPosition", true}, {"Child", true}}},
        {"SequenceNode", {{"GraphPosition", true}, {"Children", true}}},
        {"RandomNode", {{"GraphPosition", true}, {"Children", true}}},
        {"InverterNode", {{"GraphPosition", true}, {"Child", true}}},
        {"LimitSuccessCountNode", {{"GraphPosition", true}, {"Child", true}, {"_count", false}}},
        {"BehaviorTreeAssetNode", {{"GraphPosition", true}, {"_behaviorTreeAsset", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* type =
            engine::TypeRegistry::Instance().Find(std::string_view(c.type));
        // Fatal, because the lines below read through the pointer. A class missing from the
        // registry therefore ends the test, and the rows after it are not checked.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->kind, engine::TypeKind::Node);
        std::vector<std::pair<std::string, bool>> fields;
        type->ForEachField([&](const engine::FieldInfo& field) {
            fields.emplace_back(field.name, field.hiddenInEditor);
        });
        // The lists are compared whole, so a field that is missing, extra, out of order or
        // differently flagged fails. Adding a persisted field to one of these classes means
        // extending its row above.
        EXPECT_EQ(fields, c.fields);
    }
}

}  // namespace
}  // namespace CodeBase
