/*
 * Checks the behaviour tree nodes and graphs directly, without the ECS system that runs them in
 * the game. Scripted children return listed results and write their labels to TickLog(), so a test
 * can compare both the outcome of a tick and which children were reached, in order. The first
 * tests cover composites, decorators and the random pick; the later ones cover cloning, node
 * listing, rejected graphs and error paths. Frames are stepped by hand because some rules depend
 * on whether two ticks fall in consecutive frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/BehaviorTreeNodeException.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/BehaviorTreeAssetNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/ParallelNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/RandomNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/SelectorNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/SequenceNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/FailuredNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/InverterNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/LimitSuccessCountNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/SucceedNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/WaitSuccessNode.h"
#include "TreeTestNodes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace CodeBase {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TreeEngineTest : public ::testing::Test {
protected:
    // One tick is made before each test, so the tests begin in frame 1. The log is cleared as it
    // does not belong to the fixture.
    void SetUp() override {
        TickLog().clear();
        engine.Tick(kFrame);
    }

    void NextFrame() { engine.Tick(kFrame); }

    // Registers a new asset under the key and returns a node that refers to it. The asset's graph
    // holds the given child itself, not a copy, and the child may be null when a test wants to
    // fill it in later.
    std::shared_ptr<BehaviorTreeAssetNode> SubTree(const std::string& key, NodePtr child) {
        auto asset = std::make_shared<BehaviorTreeAsset>();
        asset->SetName(key);
        asset->Graph()->Root()->Child = std::move(child);
        catalogue.AddAsset(key, asset);
        assets.push_back(asset);
        return SubTreeOf(key);
    }
    // Makes a further node for an asset registered earlier, so that several nodes can point at one
    // asset.
    std::shared_ptr<BehaviorTreeAssetNode> SubTreeOf(const std::string& key) {
        auto node = std::make_shared<BehaviorTreeAssetNode>();
        SetField(*node, "_behaviorTreeAsset", {{"asset", key}}, &catalogue);
        return node;
    }

    engine::Engine engine;
    engine::AssetCatalogue& catalogue = engine.GetFacility<engine::AssetCatalogue>();
    // In order of creation, so tests can reach an asset's original graph by index or take the
    // newest with back().
    std::vector<std::shared_ptr<BehaviorTreeAsset>> assets;
};

// The result a scripted node gave at its latest tick; the last entry repeats once the script has
// run out. With results {Running, Success} and 3 ticks the index is min(3, 2) - 1 = 1, which is
// Success. The node must have been ticked at least once, or the index would fall below zero. An
// empty script means Success.
Status LastResult(const ScriptedNode& node) {
    if (node.Results.empty()) {
        return Status::Success;
    }
    return node.Results[static_cast<std::size_t>(
        std::min<int>(node.Ticks, static_cast<int>(node.Results.size())) - 1)];
}

// What one tick should return, and the labels of the children it should reach, in order.
struct Tick {
    Status result;
    std::vector<std::string> ticked;
};

// One composite, the scripts of its labelled children, and the ticks expected from it one after
// another.
struct CompositeCase {
    const char* name;
    std::function<NodePtr(std::vector<NodePtr>)> make;
    std::vector<std::pair<std::string, std::vector<Status>>> children;
    std::vector<Tick> ticks;
};

// Gives builders of different node types one signature, so they fit in the same table.
template <class T>
NodePtr Make(std::vector<NodePtr> children) {
    return Composite<T>(std::move(children));
}

TEST_F(TreeEngineTest, CompositesTickTheirChildrenByTheirRules) {
    using enum BehaviorTreeNodeStatus;
    // In the first sequence case, tick 1 stops at A, which is running; tick 2 goes back to A,
    // which succeeds, and on to B, which fails; tick 3 starts at A again. In the parallel failure
    // case C is not reached, although A before it was still running.
    const std::vector<CompositeCase> cases = {
        {"empty sequence", Make<SequenceNode>, {}, {{Success, {}}}},
        {"empty selector", Make<SelectorNode>, {}, {{Failure, {}}}},
        {"empty parallel", Make<ParallelNode>, {}, {{Success, {}}}},
        {"sequence resumes a running child, and starts again after a failure",
         Make<SequenceNode>,
         {{"A", {Running, Success, Running}}, {"B", {Failure}}},
         {{Running, {"A"}}, {Failure, {"A", "B"}}, {Running, {"A"}}}},
        {"sequence does not tick a finished child again while a later one runs",
         Make<SequenceNode>,
         {{"A", {Success}}, {"B", {Running}}},
         {{Running, {"A", "B"}}, {Running, {"B"}}}},
        {"selector resumes a running child and goes on after it fails",
         Make<SelectorNode>,
         {{"A", {Failure}}, {"B", {Running, Running, Failure}}, {"C", {Success}}},
         {{Running, {"A", "B"}}, {Running, {"B"}}, {Success, {"B", "C"}}}},
        {"selector stops at a success and starts again after it",
         Make<SelectorNode>,
         {{"A", {Failure}}, {"B", {Running, Success}}},
         {{Running, {"A", "B"}}, {Success, {"B"}}, {Success, {"A", "B"}}}},
        {"parallel stops at a failure",
         Make<ParallelNode>,
         {{"A", {Running}}, {"B", {Failure}}, {"C", {Success}}},
         {{Failure, {"A", "B"}}}},
        {"parallel runs while a child runs",
         Make<ParallelNode>,
         {{"A", {Running}}, {"B", {Success}}, {"C", {Success}}},
         {{Running, {"A", "B", "C"}}, {Running, {"A", "B", "C"}}}},
    };
    // Nodes are built anew for each case, because tick counts and the remembered child are kept in
    // the nodes.
    for (const CompositeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NodePtr> children;
        std::vector<std::shared_ptr<ScriptedNode>> scripted;
        for (const auto& [label, results] : c.children) {
            // The same nodes are held twice: by their own type for the checks, and as plain nodes
            // for the composite.
            scripted.push_back(Scripted(label, results));
            children.push_back(scripted.back());
        }
        BehaviorTreeGraph graph;
        graph.Root()->Child = c.make(children);
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            SCOPED_TRACE("tick " + std::to_string(i + 1));
            // Cleared before each update, so the log holds the labels of this tick alone.
            TickLog().clear();
            EXPECT_EQ(graph.Update(), c.ticks[i].result);
            EXPECT_EQ(TickLog(), c.ticks[i].ticked);
            // The root passes on its child's result, so both must have stored the value that
            // Update returned.
            EXPECT_EQ(graph.Root()->Status(), c.ticks[i].result);
            EXPECT_EQ(graph.Root()->Child->Status(), c.ticks[i].result);
            for (const auto& child : scripted) {
                // Children not reached in this tick are left out, since they may not have a latest
                // result to compare.
                if (std::find(TickLog().begin(), TickLog().end(), child->Label) !=
                    TickLog().end()) {
                    EXPECT_EQ(child->Status(), LastResult(*child)) << child->Label;
                }
            }
            NextFrame();
        }
    }
}

TEST_F(TreeEngineTest, DecoratorsReshapeTheirChildsResult) {
    using enum BehaviorTreeNodeStatus;
    // The three fields are the results the decorator should give when its child returns Success,
    // Failure or Running.
    struct Case {
        const char* name;
        std::function<NodePtr(NodePtr)> make;
        Status onSuccess, onFailure, onRunning;
    };
    // WaitSuccessNode turns a failure into Running, so its parent keeps waiting; SucceedNode and
    // FailuredNode give their fixed result even while the child runs.
    const Case cases[] = {
        {"InverterNode", [](NodePtr c) -> NodePtr { return Decorate<InverterNode>(c); }, Failure,
         Success, Running},
        {"SucceedNode", [](NodePtr c) -> NodePtr { return Decorate<SucceedNode>(c); }, Success,
         Success, Success},
        {"FailuredNode", [](NodePtr c) -> NodePtr { return Decorate<FailuredNode>(c); }, Failure,
         Failure, Failure},
        {"WaitSuccessNode", [](NodePtr c) -> NodePtr { return Decorate<WaitSuccessNode>(c); },
         Success, Running, Running},
    };
    for (const Case& c : cases) {
        const std::pair<Status, Status> rows[] = {
            {Success, c.onSuccess}, {Failure, c.onFailure}, {Running, c.onRunning}};
        for (const auto& [childResult, expected] : rows) {
            SCOPED_TRACE(std::string(c.name) + " with child " +
                         std::to_string(static_cast<int>(childResult)));
            auto child = Scripted("child", {childResult});
            NodePtr decorator = c.make(child);
            EXPECT_EQ(decorator->Update(), expected);
            // The child is ticked even where its result makes no difference to the decorator's.
            EXPECT_EQ(child->Ticks, 1);
            EXPECT_EQ(child->Status(), childResult);
        }
    }
}

TEST_F(TreeEngineTest, LimitSuccessCountLetsTheFirstSuccessesThroughForTheCopysLife) {
    using enum BehaviorTreeNodeStatus;
    // `results` has one entry per frame, and `childTicks` is the number of those frames in which
    // the child was reached.
    struct Case {
        int count;
        std::vector<Status> child;
        std::vector<Status> results;
        int childTicks;
    };
    // Only successes use up the count. In the second case the child gives Success, Failure,
    // Running, Success; the second success uses the limit of 2, so the fifth update fails without
    // a child tick and 4 ticks remain. A count of zero or below never lets the child run.
    const Case cases[] = {
        {2, {Success}, {Success, Success, Failure, Failure}, 2},
        {2,
         {Success, Failure, Running, Success, Success},
         {Success, Failure, Running, Success, Failure},
         4},
        {0, {Success}, {Failure, Failure}, 0},
        {-1, {Success}, {Failure}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        auto child = Scripted("child", c.child);
        auto limit = Decorate<LimitSuccessCountNode>(child);
        // Set before the first update, by the name of the field.
        SetField(*limit, "_count", c.count);
        for (Status expected : c.results) {
            EXPECT_EQ(limit->Update(), expected);
            NextFrame();
        }
        EXPECT_EQ(child->Ticks, c.childTicks);
    }
}

// Takes the generators by value, so the comparison does not advance those of the caller. Four
// equal numbers in a row are taken to mean equal states.
bool SameState(engine::RandomGenerator a, engine::RandomGenerator b) {
    for (int i = 0; i < 4; ++i) {
        if (a.NextUInt() != b.NextUInt()) {
            return false;
        }
    }
    return true;
}

TEST_F(TreeEngineTest, RandomNodeKeepsItsPickOnlyWhileTickedInConsecutiveFramesWithoutSuccess) {
    using enum BehaviorTreeNodeStatus;
    // `framesBefore` and `draws` run in parallel: entry i tells how many frames to step before
    // tick i, and whether that tick should pick a new child.
    struct Case {
        const char* name;
        Status childResult;
        std::vector<int> framesBefore;  // frames stepped before each tick
        std::vector<bool> draws;
    };
    // The pick is kept only at a distance of exactly one frame: {1, 2} leaves a frame without a
    // tick in between, and {1, 0} ticks twice in the same frame. Both lead to a new draw.
    const Case cases[] = {
        {"the first tick draws, also in frame 1", Failure, {0}, {true}},
        {"a failing child is kept in the next frame", Failure, {1, 1}, {true, false}},
        {"a running child is kept frame after frame", Running, {1, 1, 1}, {true, false, false}},
        {"a frame without a tick draws anew", Failure, {1, 2}, {true, true}},
        {"a second tick in one frame draws anew", Failure, {1, 0}, {true, true}},
        {"a success draws anew even in the next frame", Success, {1, 1}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NodePtr> children;
        for (const char* label : {"A", "B", "C"}) {
            // The three children return the same result, so the outcome does not depend on which
            // one is picked.
            children.push_back(Scripted(label, {c.childResult}));
        }
        auto random = Composite<RandomNode>(children);
        std::string picked;
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            SCOPED_TRACE("tick " + std::to_string(i + 1));
            for (int f = 0; f < c.framesBefore[i]; ++f) {
                NextFrame();
            }
            // A copy of the generator is taken before the update and a second copy makes the draw
            // the node is expected to make. That predicts both the pick (0, 1 or 2 for A, B or C)
            // and the generator's state after it.
            const engine::RandomGenerator before = engine::Random::Generator();
            engine::RandomGenerator ifDrawn = before;
            const int pick = ifDrawn.Range(0, 3);
            TickLog().clear();
            EXPECT_EQ(random->Update(), c.childResult);
            ASSERT_EQ(TickLog().size(), 1u);
            // Judged by the generator and not by the label, because a new draw can land on the
            // same child again.
            const bool drew = !SameState(engine::Random::Generator(), before);
            EXPECT_EQ(drew, c.draws[i]);
            if (drew) {
                // Equal states show that the node drew exactly once and over the same range,
                // leaving later random numbers where other code expects them.
                EXPECT_TRUE(SameState(engine::Random::Generator(), ifDrawn));
                EXPECT_EQ(TickLog()[0], std::string(1, static_cast<char>('A' + pick)));
            } else {
                // `picked` is already set here, as the first tick draws in each of the cases.
                EXPECT_EQ(TickLog()[0], picked);
            }
            picked = TickLog()[0];
        }
        // Once a draw is due, a reset makes it happen even in the next frame.
        NextFrame();
        // After a failing or running child the next frame alone would keep the pick, so there the
        // draw comes from the reset.
        random->ResetRandomChild();
        const engine::RandomGenerator before = engine::Random::Generator();
        random->Update();
        EXPECT_FALSE(SameState(engine::Random::Generator(), before));
    }
}

TEST_F(TreeEngineTest, CloneCopiesPersistedFieldsAndStartsRunTimeStateAfresh) {
    using enum BehaviorTreeNodeStatus;
    auto a = Scripted("A", {Success});
    // Offset, curve and graph position are given values here so that a field lost in copying would
    // show up below.
    a->Offset = engine::Vector3(1.0f, 2.0f, 3.0f);
    a->Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    a->GraphPosition = engine::Rect(10.0f, 20.0f, 100.0f, 40.0f);
    auto b = Scripted("B", {Running});
    BehaviorTreeGraph source;
    source.Root()->Child = Composite<SequenceNode>({a, b});
    source.Update();  // the sequence now remembers B; B ran once

    const std::shared_ptr<BehaviorTreeGraph> copy = source.Clone();
    const auto& sequence = static_cast<SequenceNode&>(*copy->Root()->Child);
    // The casts rely on the shape built above: a sequence with A first and B second.
    auto& copiedA = static_cast<ScriptedNode&>(*sequence.Children[0]);
    auto& copiedB = static_cast<ScriptedNode&>(*sequence.Children[1]);
    EXPECT_NE(&copiedA, a.get());
    EXPECT_EQ(copiedA.Label, "A");
    EXPECT_EQ(copiedA.Results, a->Results);
    EXPECT_EQ(copiedA.Offset, a->Offset);
    EXPECT_EQ(copiedA.Curve, a->Curve);
    EXPECT_EQ(copiedA.GraphPosition, a->GraphPosition);
    // A was ticked once in the source, yet its copy starts at zero. Likewise B's copy has the
    // status of a node that has not run, while the source still reports Running.
    EXPECT_EQ(copiedA.Ticks, 0);
    EXPECT_EQ(copiedB.Status(), Success);
    EXPECT_EQ(source.Root()->Child->Status(), Running);

    // Shows that the copy owns its label, and marks its ticks in the log for the check below.
    copiedA.Label = "changed";
    EXPECT_EQ(a->Label, "A");

    TickLog().clear();
    copy->Update();
    // The copy starts at its first child, although the source sequence would have resumed at B.
    EXPECT_EQ(TickLog(), (std::vector<std::string>{"changed", "B"}));
    // B's single tick came from the source's own update; running the copy did not touch it.
    EXPECT_EQ(b->Ticks, 1);
}

TEST_F(TreeEngineTest, CloneKeepsSharedNodesAndGivesEverySubTreeNodeItsOwnCopy) {
    auto shared = Scripted("S");
    // Registered before Mid, so assets[0] is Inner and assets[1] is Mid.
    auto inner = SubTree("Inner", Scripted("I"));
    auto mid = SubTree("Mid", Composite<SequenceNode>({Scripted("M"), inner}));
    BehaviorTreeGraph source;
    // Two kinds of repetition: one node placed twice, and two separate nodes referring to the
    // asset Mid.
    source.Root()->Child = Composite<SequenceNode>({shared, shared, mid, SubTreeOf("Mid")});

    const std::shared_ptr<BehaviorTreeGraph> copy = source.Clone();
    const auto& children = static_cast<SequenceNode&>(*copy->Root()->Child).Children;
    // The copy has one node in both places, as the source had, but it is a new one. Two copies
    // would split the state the two places share.
    EXPECT_EQ(children[0], children[1]);
    EXPECT_NE(children[0], shared);

    const auto& first = static_cast<BehaviorTreeAssetNode&>(*children[2]);
    const auto& second = static_cast<BehaviorTreeAssetNode&>(*children[3]);
    // The asset itself stays shared; only the graph made from it is new for each sub-tree node.
    EXPECT_EQ(first.BehaviorTreeAsset(), mid->BehaviorTreeAsset());
    ASSERT_TRUE(first.BehaviorTreeGraph() && second.BehaviorTreeGraph());
    EXPECT_NE(first.BehaviorTreeGraph(), second.BehaviorTreeGraph());
    EXPECT_NE(first.BehaviorTreeGraph()->Root(), assets[1]->Graph()->Root());
    EXPECT_NE(first.BehaviorTreeGraph()->Root()->Child, second.BehaviorTreeGraph()->Root()->Child);

    // Goes one level deeper: the second child of Mid's sequence is the node for Inner, so this
    // returns the graph that was copied for it.
    auto innerOf = [](const BehaviorTreeAssetNode& node) {
        const auto& sequence = static_cast<SequenceNode&>(*node.BehaviorTreeGraph()->Root()->Child);
        return static_cast<BehaviorTreeAssetNode&>(*sequence.Children[1]).BehaviorTreeGraph();
    };
    ASSERT_TRUE(innerOf(first) && innerOf(second));
    EXPECT_NE(innerOf(first), innerOf(second));
    EXPECT_NE(innerOf(first)->Root()->Child, assets[0]->Graph()->Root()->Child);

    // Graphs are attached to the copied nodes only, so the nodes of the source remain without one.
    EXPECT_FALSE(mid->BehaviorTreeGraph());
    EXPECT_FALSE(inner->BehaviorTreeGraph());
}

TEST_F(TreeEngineTest, GetNodesListsTheTreeInPreOrderThenItsSubTrees) {
    auto a = Scripted("A");
    auto b = Scripted("B");
    auto subTree = SubTree("Sub", b);
    BehaviorTreeGraph source;
    source.Root()->Child = Composite<SequenceNode>({a, subTree});
    const std::shared_ptr<BehaviorTreeGraph> copy = source.Clone();

    auto& sequence = static_cast<SequenceNode&>(*copy->Root()->Child);
    auto& copiedSubTree = static_cast<BehaviorTreeAssetNode&>(*sequence.Children[1]);
    const std::shared_ptr<RootNode>& subRoot = copiedSubTree.BehaviorTreeGraph()->Root();
    // Root, sequence, A and the sub-tree node come first, followed by the root and child of the
    // sub-tree's graph.
    const std::vector<BaseBehaviorTreeNode*> expected = {
        copy->Root().get(), &sequence,     sequence.Children[0].get(),
        &copiedSubTree,     subRoot.get(), subRoot->Child.get()};
    EXPECT_EQ(copy->GetNodes(), expected);
    // The static form stays within the graph it is given and ends at the sub-tree node, which
    // gives the first four entries.
    EXPECT_EQ(BehaviorTreeGraph::GetNodes(*copy),
              std::vector<BaseBehaviorTreeNode*>(expected.begin(), expected.begin() + 4));

    // A shared node is listed once per parent.
    BehaviorTreeGraph sharing;
    // The list is root, sequence, A, inverter, A: five entries, with A at 2 and 4.
    sharing.Root()->Child = Composite<SequenceNode>({a, Decorate<InverterNode>(a)});
    const std::vector<BaseBehaviorTreeNode*> nodes = BehaviorTreeGraph::GetNodes(sharing);
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes[2], a.get());
    EXPECT_EQ(nodes[4], a.get());
}

TEST_F(TreeEngineTest, CloneRefusesGraphsThatBreakTheTreeRules) {
    // `build` spoils a fresh graph, and `message` is the part of the error text that must appear.
    struct Case {
        const char* name;
        std::function<void(BehaviorTreeGraph&)> build;
        const char* message;
    };
    const Case cases[] = {
        {"root without a child", [](BehaviorTreeGraph&) {}, "RootNode: Child is not set"},
        {"decorator without a child",
         [](BehaviorTreeGraph& g) { g.Root()->Child = Decorate<InverterNode>(nullptr); },
         "InverterNode: Child is not set"},
        {"empty entry of Children",
         [](BehaviorTreeGraph& g) {
             g.Root()->Child = Composite<SequenceNode>({Scripted("A"), nullptr});
         },
         "SequenceNode: an entry of Children is not set"},
        {"random node without children",
         [](BehaviorTreeGraph& g) { g.Root()->Child = Composite<RandomNode>({}); },
         "RandomNode: a RandomNode needs at least one child"},
        {"sub-tree node without an asset",
         [](BehaviorTreeGraph& g) { g.Root()->Child = std::make_shared<BehaviorTreeAssetNode>(); },
         "BehaviorTreeAssetNode: _behaviorTreeAsset is not set"},
        {"cycle of nodes",
         [](BehaviorTreeGraph& g) {
             // The sequence holds an inverter whose child is that same sequence, so following the
             // children would never end.
             auto sequence = Composite<SequenceNode>({Scripted("A")});
             sequence->Children.push_back(Decorate<InverterNode>(sequence));
             g.Root()->Child = sequence;
         },
         "a cycle of nodes"},
        {"cycle of sub-tree assets",
         [this](BehaviorTreeGraph& g) {
             // The asset is registered with an empty root first, because the node placed inside it
             // needs the key "Loop" to refer to. No node pointer closes this cycle; it runs
             // through the asset.
             auto self = SubTree("Loop", nullptr);
             assets.back()->Graph()->Root()->Child = Composite<SequenceNode>({SubTreeOf("Loop")});
             g.Root()->Child = self;
         },
         "the sub-tree asset 'Loop' leads back to itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BehaviorTreeGraph graph;
        c.build(graph);
        try {
            graph.Clone();
            // Reached only if Clone accepted the graph, so a missing error fails the case instead
            // of passing unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // Break the cycle the case made so that nothing leaks.
        for (BaseBehaviorTreeNode* node :
             {static_cast<BaseBehaviorTreeNode*>(graph.Root()->Child.get())}) {
            // The cast gives null for other node types and for a root without a child, so those
            // cases are passed over. Clearing the children releases the shared pointers that would
            // otherwise keep the sequence and the inverter alive.
            if (auto* sequence = dynamic_cast<SequenceNode*>(node)) {
                sequence->Children.clear();
            }
        }
    }
}

TEST_F(TreeEngineTest, AnErrorInATickNamesThePathOfNodes) {
    BehaviorTreeGraph throwing;
    // A succeeds before the throwing node is reached and is absent from the path, which lists only
    // the nodes leading down to the error.
    throwing.Root()->Child =
        Composite<SequenceNode>({Scripted("A"), std::make_shared<ThrowingNode>()});
    try {
        throwing.Update();
        ADD_FAILURE() << "no error";
    } catch (const BehaviorTreeNodeException& error) {
        EXPECT_EQ(error.Path(), "RootNode > SequenceNode > ThrowingNode");
        EXPECT_EQ(error.Reason(), "boom");
    }

    // Updated without Clone, which would have refused this graph, so the missing child is noticed
    // only during the tick. The path then ends at the decorator that lacks the child.
    BehaviorTreeGraph broken;
    broken.Root()->Child = Decorate<InverterNode>(nullptr);
    try {
        broken.Update();
        ADD_FAILURE() << "no error";
    } catch (const BehaviorTreeNodeException& error) {
        EXPECT_EQ(error.Path(), "RootNode > InverterNode");
        EXPECT_EQ(error.Reason(), "a child reference is not set");
    }
}

}  // namespace
}  // namespace CodeBase
