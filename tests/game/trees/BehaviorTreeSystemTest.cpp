/*
 * Runs BehaviorTreeSystem inside a real container and engine, and checks how trees are launched,
 * copied, injected, ticked and stopped. A test builds an asset, gives an entity a launch event
 * pointing at it and steps frames; the system turns the event into a process holding its own copy
 * of the graph. Results are read from that process, from the captured error log and from
 * TickLog(), which collects the labels of ticked nodes across the actors. Nodes kept by a test
 * belong to the asset, so their own counters are expected to stay at zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/BehaviorTreeProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/BehaviorTreeAssetNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/SequenceNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/LimitSuccessCountNode.h"
#include "CodeBase/Logic/General/Systems/BehaviorTreeSystem.h"
#include "CodeBase/Logic/General/Views/BehaviorTrees/BehaviorTreeGraphDebug.h"
#include "TreeTestNodes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/input/Platform.h"
#include "engine/scene/SceneObject.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

// A recognisable value, so a node can show that it received this very service.
class ProbeService final : public IProbeService {
public:
    int Value() const override { return 7; }
};

class BehaviorTreeSystemTest : public ::testing::Test {
protected:
    // The system's dependencies are bound before the container starts. TickLog() is not part of
    // the fixture, so labels left by an earlier test are cleared here.
    BehaviorTreeSystemTest() {
        container->BindInstance<IEcsService>(ecs);
        container->Bind<ProbeService>().To<IProbeService>().AsSingle();
        container->Bind<BehaviorTreeSystem>().To<engine::IDisposable>().AsSingle();
        container->Start();
        TickLog().clear();
    }
    // One test disposes the container itself, so Dispose is called a second time here and has to
    // accept that.
    ~BehaviorTreeSystemTest() override { container->Dispose(); }

    void Frame() { engine.Tick(1.0 / 60.0); }

    // The key serves as both the asset's name and its catalogue entry. The child is not copied:
    // the node a test passes in becomes part of the asset's graph, which lets the test check later
    // that it was left alone.
    std::shared_ptr<BehaviorTreeAsset> Asset(const std::string& key, NodePtr child) {
        auto asset = std::make_shared<BehaviorTreeAsset>();
        asset->SetName(key);
        asset->Graph()->Root()->Child = std::move(child);
        catalogue.AddAsset(key, asset);
        return asset;
    }
    // Refers to its asset by key through the catalogue; the tests add that asset before making the
    // node.
    NodePtr SubTree(const std::string& key) {
        auto node = std::make_shared<BehaviorTreeAssetNode>();
        SetField(*node, "_behaviorTreeAsset", {{"asset", key}}, &catalogue);
        return node;
    }

    // The event holds a plain pointer, so the asset must stay alive until the launch; the
    // catalogue keeps a reference to it. A null asset gives an event with nothing to launch, and
    // without a name the entity gets no scene object.
    int Actor(const std::shared_ptr<BehaviorTreeAsset>& asset, const char* sceneObject = nullptr) {
        const int entity = ecs->AddEntity();
        ecs->GetPool<BehaviorTreeLaunchEvent>()->Add(entity).BehaviorTreeAsset = asset.get();
        if (sceneObject != nullptr) {
            ecs->GetPool<SceneObjectComponent>()->Add(entity) =
                SceneObjectComponent(engine::SceneObject::Create(sceneObject));
        }
        return entity;
    }
    bool HasLaunchEvent(int entity) { return ecs->GetPool<BehaviorTreeLaunchEvent>()->Has(entity); }
    // Null means that the entity has no running tree, whether the component is missing or its
    // graph is empty.
    std::shared_ptr<BehaviorTreeGraph> Process(int entity) {
        auto pool = ecs->GetPool<BehaviorTreeProcess>();
        return pool->Has(entity) ? pool->Get(entity).BehaviorTreeGraph : nullptr;
    }
    // Counts over all actors: two actors ticking a node labelled "step" once each give 2.
    static long Ticked(const std::string& label) {
        return std::count(TickLog().begin(), TickLog().end(), label);
    }

    // The catalogue reference below points into the engine, so the engine has to come first.
    engine::Engine engine;
    engine::AssetCatalogue& catalogue = engine.GetFacility<engine::AssetCatalogue>();
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    std::shared_ptr<engine::Container> container = engine::Container::Create();
};

TEST_F(BehaviorTreeSystemTest, ATreeLaunchesInTheNextFrameAndTicksOncePerFrame) {
    using enum BehaviorTreeNodeStatus;
    auto step = Scripted("step", {Running});
    const auto asset = Asset("Tree", step);
    Frame();
    const int first = Actor(asset);
    const int second = Actor(asset);
    // Adding the event starts nothing by itself; the launch waits for the next frame.
    EXPECT_FALSE(Process(first));

    Frame();
    // In a single frame the events are consumed, the processes appear and both trees get their
    // first tick.
    EXPECT_FALSE(HasLaunchEvent(first) || HasLaunchEvent(second));
    ASSERT_TRUE(Process(first) && Process(second));
    EXPECT_EQ(Ticked("step"), 2);
    // The process runs a copy: its graph is a different object, and the asset's own node has not
    // been ticked.
    EXPECT_NE(Process(first), asset->Graph());
    EXPECT_EQ(step->Ticks, 0);

    Frame();
    EXPECT_EQ(Ticked("step"), 4);
    EXPECT_EQ(Process(first)->Root()->Status(), Running);
}

TEST_F(BehaviorTreeSystemTest, ActorsOnOneAssetRunIndependentCopies) {
    using enum BehaviorTreeNodeStatus;
    auto limit = Decorate<LimitSuccessCountNode>(Scripted("once"));
    // A limit of 1 makes shared state visible: if the copies shared one counter, the second
    // actor's first tick would fail.
    SetField(*limit, "_count", 1);
    const auto asset = Asset("Tree", limit);
    const int first = Actor(asset);
    Frame();
    EXPECT_EQ(Process(first)->Root()->Status(), Success);
    const int second = Actor(asset);
    Frame();
    // The first copy has used up its only success and fails without ticking its child, while the
    // second succeeds. That leaves two ticks of "once", one per copy.
    EXPECT_EQ(Process(first)->Root()->Status(), Failure);
    EXPECT_EQ(Process(second)->Root()->Status(), Success);
    EXPECT_EQ(Ticked("once"), 2);
}

TEST_F(BehaviorTreeSystemTest, EveryActionNodeIsInjectedWithItsOwnerAtEveryDepth) {
    auto assetNode = std::make_shared<InjectedNode>();
    Asset("Inner", assetNode);
    Asset("Middle", Composite<SequenceNode>({std::make_shared<InjectedNode>(), SubTree("Inner")}));
    auto shared = std::make_shared<InjectedNode>();
    // The outer tree covers three situations: one node listed twice under the same parent, one
    // asset used by two sub-tree nodes, and an asset nested inside another.
    const auto outer = Asset(
        "Outer", Composite<SequenceNode>({shared, shared, SubTree("Middle"), SubTree("Middle")}));
    const int entity = Actor(outer);
    Frame();

    int injected = 0;
    // The order is root, sequence, then the first child, so nodes[2] is the copy of the shared
    // node. It appears twice in the list as the same pointer.
    const std::vector<BaseBehaviorTreeNode*> nodes = Process(entity)->GetNodes();
    for (BaseBehaviorTreeNode* node : nodes) {
        if (auto* probe = dynamic_cast<InjectedNode*>(node)) {
            ++injected;
            EXPECT_EQ(probe->Owner, ecs->PackEntity(entity));
            ASSERT_TRUE(probe->Probe);
            EXPECT_EQ(probe->Probe->Value(), 7);
            // The shared node is listed, and so injected, once per parent.
            const int listings = node == nodes[2] ? 2 : 1;
            EXPECT_EQ(probe->Constructs, listings);
            EXPECT_EQ(probe->Ticks, listings);
        }
    }
    // Two listings of the shared node, plus two nodes from each of the two Middle copies (its own
    // and the one from Inner), make 6.
    EXPECT_EQ(injected, 2 + 2 * 2);
    // The nodes in the assets are never injected, only their copies.
    EXPECT_EQ(assetNode->Constructs, 0);
    EXPECT_EQ(shared->Constructs, 0);
}

TEST_F(BehaviorTreeSystemTest, ATreeThatRaisesAnErrorIsStoppedAlone) {
    using enum BehaviorTreeNodeStatus;
    const auto broken = Asset(
        "Broken", Composite<SequenceNode>({Scripted("before"), std::make_shared<ThrowingNode>()}));
    const auto working = Asset("Working", Scripted("working", {Running}));
    const int brokenActor = Actor(broken, "Skeleton");
    const int workingActor = Actor(working);
    // Has to exist before the frames whose errors it should catch.
    engine::LogCapture log;
    Frame();
    Frame();

    // Two frames but one error, so the broken tree was not ticked again after the first.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    const std::string message = log.Messages(engine::LogLevel::Error)[0];
    // The message names the entity and its scene object, then the path of nodes down to the one
    // that threw.
    EXPECT_NE(message.find("entity " + std::to_string(brokenActor) + " ('Skeleton')"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("RootNode > SequenceNode > ThrowingNode: boom"), std::string::npos)
        << message;
    EXPECT_FALSE(Process(brokenActor));
    // The node before the throwing one ran in the first frame only, while the other actor kept its
    // tick in both.
    EXPECT_EQ(Ticked("before"), 1);
    EXPECT_EQ(Ticked("working"), 2);
    EXPECT_TRUE(Process(workingActor));
}

TEST_F(BehaviorTreeSystemTest, AFailedLaunchLeavesOnlyThatActorWithoutATree) {
    const auto broken = Asset("Broken", nullptr);
    const auto working = Asset("Working", Scripted("working"));
    // Two different failures: an event without an asset, and an asset whose root has no child.
    const int noAsset = Actor(nullptr);
    const int brokenActor = Actor(broken);
    const int workingActor = Actor(working);
    engine::LogCapture log;
    Frame();
    Frame();

    // One error per failed actor after two frames, so a failed launch is not tried again.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "entity " + std::to_string(noAsset) + " was not launched"),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "RootNode: Child is not set"), 1);
    for (int entity : {noAsset, brokenActor}) {
        // The event is removed even though the launch failed; left in place, it would cause a new
        // attempt each frame.
        EXPECT_FALSE(HasLaunchEvent(entity));
        EXPECT_FALSE(Process(entity));
    }
    EXPECT_TRUE(Process(workingActor));
    EXPECT_EQ(Ticked("working"), 2);
}

TEST_F(BehaviorTreeSystemTest, NothingIsLaunchedOrTickedAfterDispose) {
    const auto asset = Asset("Tree", Scripted("step", {BehaviorTreeNodeStatus::Running}));
    Actor(asset);
    Frame();
    container->Dispose();
    const int late = Actor(asset);
    Frame();
    // The count stays at the one tick from before Dispose, and the late event is left untouched.
    EXPECT_EQ(Ticked("step"), 1);
    EXPECT_TRUE(HasLaunchEvent(late));
}

TEST_F(BehaviorTreeSystemTest, OnlyTheEditorGetsADebugViewOfTheRunningCopy) {
    const auto asset = Asset("Tree", Scripted("step"));
    const int inEditor = Actor(asset, "EditorActor");
    Frame();
    const engine::SceneObject* editorObject =
        ecs->GetPool<SceneObjectComponent>()->Get(inEditor).SceneObject().Get();
    const auto* debug = editorObject->GetComponent<BehaviorTreeGraphDebug>();
    ASSERT_NE(debug, nullptr);
    // The view shows the very graph that the process runs, not another copy or the asset's graph.
    EXPECT_EQ(debug->Graph(), Process(inEditor));

    // Switched before the second actor is launched; both actors use the same asset, so the flag is
    // the only relevant difference.
    engine::Platform::SetEditor(false);
    const int onDevice = Actor(asset, "DeviceActor");
    Frame();
    const engine::SceneObject* deviceObject =
        ecs->GetPool<SceneObjectComponent>()->Get(onDevice).SceneObject().Get();
    EXPECT_TRUE(Process(onDevice));
    EXPECT_EQ(deviceObject->GetComponent<BehaviorTreeGraphDebug>(), nullptr);
}

}  // namespace
}  // namespace CodeBase
