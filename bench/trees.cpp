// Behaviour-tree costs: one frame of 1,000 launched trees of 31 nodes (mixed composites and
// decorators over stub actions, a third of them injected and unpacking their owner at every tick),
// and launching one such tree (copy, child container, injection), alone and through the system.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/BehaviorTreeProcess.h"
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/ActionNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/RootNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/ParallelNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/RandomNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/SelectorNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Composites/SequenceNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/FailuredNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/InverterNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/LimitSuccessCountNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/SucceedNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Decorators/WaitSuccessNode.h"
#include "CodeBase/Logic/General/Systems/BehaviorTreeSystem.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"

namespace CodeBase {
namespace {

using Status = BehaviorTreeNodeStatus;

// Times behaviour trees at launch and while running, with stub actions in place of game logic.
// Scene puts an entity service, which is a thin layer over a World, into a container together with
// the tree system. A launch event added to an entity is picked up at an engine tick, and from then
// on the ticks drive that entity's tree. The clone benchmark goes round the system and does the
// launch steps by hand, on the same asset and container.
class BenchEcsService final : public IEcsService {
public:
    int AddEntity() override { return _world.NewEntity(); }
    void DelEntity(int entity) override { _world.DelEntity(entity); }
    engine::PackedEntity PackEntity(int entity) override { return _world.PackEntity(entity); }
    // For callers that count on the entity being there: a handle that no longer resolves throws,
    // while TryUnpackEntity returns false for it.
    int UnpackEntity(engine::PackedEntity packed) override {
        int entity = 0;
        if (!_world.TryUnpackEntity(packed, entity)) {
            throw std::invalid_argument("Entity not found");
        }
        return entity;
    }
    bool TryUnpackEntity(engine::PackedEntity packed, int& entity) override {
        return _world.TryUnpackEntity(packed, entity);
    }
    engine::World& CurrentWorld() override { return _world; }

private:
    engine::World _world;
};

// Fails, or runs for RunningTicks ticks and then succeeds, over and over.
class BenchActionNode final : public ActionNode {
public:
    BehaviorTreeNodeStatus Update() override {
        if (Fails) {
            return BehaviorTreeNodeStatus::Failure;
        }
        // With RunningTicks at 2, the calls see 0 and 1 and return Running, and the third sees 2,
        // resets the counter and succeeds, a cycle of three ticks. With 0, every tick succeeds.
        if (_ticks++ < RunningTicks) {
            return BehaviorTreeNodeStatus::Running;
        }
        _ticks = 0;
        return BehaviorTreeNodeStatus::Success;
    }
    // Lists only the two settings; the tick counter is running state and is left out.
    static void Reflect(engine::TypeBuilder<BenchActionNode>& type) {
        type.Field("RunningTicks", &BenchActionNode::RunningTicks)
            .Field("Fails", &BenchActionNode::Fails)
            .Base<ActionNode>();
    }

    int RunningTicks = 0;
    bool Fails = false;

private:
    int _ticks = 0;
};
ENGINE_REGISTER_NODE(BenchActionNode)

// Like BenchActionNode, with its owner and the entity world injected; unpacks its owner at every
// tick.
class BenchInjectedNode final : public ActionNode {
public:
    // Has to run before the first Update, which uses the service straight away. The handle is kept
    // packed so that each tick can find out whether the owner still exists.
    void Construct(engine::PackedEntity packedEntity, std::shared_ptr<IEcsService> ecsService) {
        _packedEntity = packedEntity;
        _ecsService = std::move(ecsService);
    }
    BehaviorTreeNodeStatus Update() override {
        int entity = 0;
        // The unpacking comes first in the condition, so nodes set to fail pay for it too. A node
        // whose owner is gone fails.
        if (!_ecsService->TryUnpackEntity(_packedEntity, entity) || Fails) {
            return BehaviorTreeNodeStatus::Failure;
        }
        if (_ticks++ < RunningTicks) {
            return BehaviorTreeNodeStatus::Running;
        }
        _ticks = 0;
        return BehaviorTreeNodeStatus::Success;
    }
    static void Reflect(engine::TypeBuilder<BenchInjectedNode>& type) {
        type.Field("RunningTicks", &BenchInjectedNode::RunningTicks)
            .Field("Fails", &BenchInjectedNode::Fails)
            .Base<ActionNode>();
    }

    int RunningTicks = 0;
    bool Fails = false;

private:
    engine::PackedEntity _packedEntity;
    std::shared_ptr<IEcsService> _ecsService;
    int _ticks = 0;
};
ENGINE_REGISTER_NODE(BenchInjectedNode)

using NodePtr = std::shared_ptr<BaseBehaviorTreeNode>;

// T needs public RunningTicks and Fails. When fails is true, runningTicks has no effect, as Update
// returns before looking at it.
template <class T>
NodePtr Action(int runningTicks, bool fails = false) {
    auto node = std::make_shared<T>();
    node->RunningTicks = runningTicks;
    node->Fails = fails;
    return node;
}
NodePtr Act(int runningTicks = 0) {
    return Action<BenchActionNode>(runningTicks);
}
NodePtr Fail() {
    return Action<BenchActionNode>(0, true);
}
NodePtr Injected(int runningTicks = 0, bool fails = false) {
    return Action<BenchInjectedNode>(runningTicks, fails);
}

// T can be any node type with a Children list; Decorate does the same for types with a single
// Child.
template <class T>
NodePtr Composite(std::vector<NodePtr> children) {
    auto node = std::make_shared<T>();
    node->Children = std::move(children);
    return node;
}
template <class T>
NodePtr Decorate(NodePtr child) {
    auto node = std::make_shared<T>();
    node->Child = std::move(child);
    return node;
}

// 31 nodes, 10 of them injected.
std::shared_ptr<BehaviorTreeAsset> MakeAsset() {
    // Kept under its concrete type, as both Child and the reflected field are set before it goes
    // into the tree as a plain node.
    auto limit = std::make_shared<LimitSuccessCountNode>();
    limit->Child = Act();
    engine::ReadContext context("bench");
    // The count is set through reflection, by name, and the lookup's result is used at once, so
    // the string must match the registered field. The value is far above what a run should reach,
    // so that the node behaves the same throughout.
    limit->GetNodeType().FindField("_count")->read(limit.get(), 1000000000, context);

    auto asset = std::make_shared<BehaviorTreeAsset>();
    // The 31 nodes are the root, this selector, and branches of 3, 11, 7 and 8 nodes. Of the
    // injected kind, the branches hold 1, 2, 2 and 4.
    asset->Graph()->Root()->Child = Composite<SelectorNode>({
        // The injected node fails at once, so this sequence fails and the selector moves on to the
        // next branch.
        Composite<SequenceNode>({Injected(0, true), Act()}),
        Composite<SequenceNode>(
            {Injected(2), Decorate<InverterNode>(Fail()),
             Composite<ParallelNode>({Injected(4), Act(), Decorate<SucceedNode>(Fail())}), limit}),
        Composite<RandomNode>({Composite<SequenceNode>({Injected(), Act(1)}), Fail(),
                               Decorate<WaitSuccessNode>(Injected())}),
        Composite<SequenceNode>(
            {Injected(), Decorate<FailuredNode>(Act()),
             Composite<SelectorNode>({Injected(0, true), Injected(0, true), Injected(3)})}),
    });
    return asset;
}

// Member order matters: the engine is declared first, so it exists before the entity service,
// container and asset, and is destroyed after them.
struct Scene {
    Scene() {
        // Bound under the interface, since that is the type the injected nodes ask for in
        // Construct.
        container->BindInstance<IEcsService>(ecs);
        container->Bind<BehaviorTreeSystem>().To<engine::IDisposable>().AsSingle();
        container->Start();
    }
    // Members are destroyed only after this body has run, so the container is disposed while the
    // engine and entity service are still alive.
    ~Scene() { container->Dispose(); }

    // Only queues the launch: the tree starts at a later engine tick. The event is given a plain
    // pointer, and Scene's own shared_ptr keeps the asset alive.
    int AddActor() {
        const int entity = ecs->AddEntity();
        ecs->GetPool<BehaviorTreeLaunchEvent>()->Add(entity).BehaviorTreeAsset = asset.get();
        return entity;
    }

    // The lambda is called on the spot because the settings must be ready when the engine is
    // constructed.
    engine::Engine engine{[] {
        engine::EngineSettings settings;
        settings.isEditor = false;
        return settings;
    }()};
    std::shared_ptr<BenchEcsService> ecs = std::make_shared<BenchEcsService>();
    std::shared_ptr<engine::Container> container = engine::Container::Create();
    std::shared_ptr<BehaviorTreeAsset> asset = MakeAsset();
};

void BM_TickLaunchedTrees(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < state.range(0); ++i) {
        scene.AddActor();
    }
    // Kept outside the loop so that copying and injecting the trees doesn't count towards the time
    // of a frame.
    scene.engine.Tick(1.0 / 60.0);  // launches every tree
    for (auto _ : state) {
        scene.engine.Tick(1.0 / 60.0);
    }
    // An item is one tree in one frame: 10 passes over 1000 trees count as 10,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Trees stopped by an error would make the frame cheap: count the ones still running.
    state.counters["running"] =
        static_cast<double>(scene.ecs->GetFilter<BehaviorTreeProcess>().End()->GetEntitiesCount());
}
BENCHMARK(BM_TickLaunchedTrees)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The launch's own work: copy the graph, make the child container, inject the action nodes.
void BM_CloneAndInjectOneTree(benchmark::State& state) {
    Scene scene;
    // One living entity owns every copy; only its packed handle is bound.
    const engine::PackedEntity owner = scene.ecs->PackEntity(scene.ecs->AddEntity());
    for (auto _ : state) {
        // Injection writes into the nodes, so each pass works on its own copy and the asset's
        // graph stays as it was.
        std::shared_ptr<BehaviorTreeGraph> graph = scene.asset->Graph()->Clone();
        const std::shared_ptr<engine::Container> child = scene.container->CreateChild();
        // Bound in the child rather than in the shared container, so each tree can have its own
        // owner while the entity service still comes from the parent.
        child->BindInstance(owner);
        for (BaseBehaviorTreeNode* node : graph->GetNodes()) {
            if (const engine::InjectFn inject = node->GetNodeType().inject) {
                inject(*child, node);
            }
        }
        benchmark::DoNotOptimize(graph);
    }
}
BENCHMARK(BM_CloneAndInjectOneTree)->Unit(benchmark::kMicrosecond);

// One frame in which the system launches one tree and ticks it (the frame's own cost included).
void BM_LaunchOneTreeThroughTheSystem(benchmark::State& state) {
    Scene scene;
    // -1 means that there is no earlier entity yet; 0 can't serve for that, as the check below
    // accepts it as an entity.
    int previous = -1;
    for (auto _ : state) {
        state.PauseTiming();
        // Removes the last pass's entity with the clock stopped, so that trees don't pile up and
        // make later frames dearer.
        if (previous >= 0) {
            scene.ecs->DelEntity(previous);
        }
        previous = scene.AddActor();
        state.ResumeTiming();
        scene.engine.Tick(1.0 / 60.0);
    }
}
BENCHMARK(BM_LaunchOneTreeThroughTheSystem)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace CodeBase
