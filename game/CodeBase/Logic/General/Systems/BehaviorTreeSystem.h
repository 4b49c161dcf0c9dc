#pragma once
// BehaviorTreeSystem: launches a behaviour tree for every entity that carries a
// BehaviorTreeLaunchEvent and ticks every running tree once per frame.
//
// Per frame: first the launch pass, then one tick of every entity's BehaviorTreeProcess in filter
// order, trees launched in this frame included. A launch copies the event's asset graph, deletes
// the event, in the editor puts a BehaviorTreeGraphDebug holding the copy on the entity's scene
// object (when it has one), makes a child of the given container with the entity's PackedEntity
// bound in it, injects through it every ActionNode of the copy, sub-trees at every depth, in the
// order of BehaviorTreeGraph::GetNodes() (a shared node is injected once per listing), and adds
// the BehaviorTreeProcess. Action nodes declare `void Construct(...)` with parameters resolved by
// type from that child container: PackedEntity (the owner) and any service the scene's or the
// project's container binds.
//
// Errors: a launch that raises an error (no asset, a graph that breaks the tree rules, a service
// that is not bound, a Construct that throws) logs one error naming the actor and the cause,
// deletes the launch event and leaves the actor without a tree. A tree whose tick raises an error
// is stopped: one error is logged naming the actor and the path of nodes down to the one that
// raised it, and the entity's BehaviorTreeProcess is deleted. Every other launch and tree of the
// frame goes on.
//
// After Dispose nothing is launched or ticked; running trees are left as they are.

#include <cstdint>
#include <memory>
#include <string>

#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/BehaviorTreeProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/di/Container.h"
#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class BehaviorTreeSystem final : public engine::IDisposable {
public:
    ENGINE_INJECT(BehaviorTreeSystem(std::shared_ptr<IEcsService> ecsService,
                                     std::shared_ptr<engine::Container> diContainer));

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);
    void LaunchGraph(int entity);
    std::string DescribeActor(int entity);

    std::shared_ptr<IEcsService> _ecsService;
    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Container> _diContainer;
    std::shared_ptr<engine::Filter> _behaviorTreeLaunchEventFilter;
    std::shared_ptr<engine::Filter> _behaviorTreeProcessFilter;
    std::shared_ptr<engine::Pool<BehaviorTreeLaunchEvent>> _launchEventPool;
    std::shared_ptr<engine::Pool<BehaviorTreeProcess>> _behaviorTreeProcessPool;
    std::shared_ptr<engine::Pool<SceneObjectComponent>> _sceneObjectPool;
};

}  // namespace CodeBase
