/*
 * Turns launch requests on entities into running behaviour trees and drives those trees from a
 * per-frame subscription. OnUpdate hands each request to LaunchGraph, which prepares a private
 * graph and stores it in the entity's process component, where the tick pass of the same OnUpdate
 * finds it. Both passes catch errors per entity, and the log text is put together by MessageOf and
 * DescribeActor.
 */
#include "CodeBase/Logic/General/Systems/BehaviorTreeSystem.h"

#include <exception>

#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/BehaviorTrees/Base/BaseBehaviorTreeNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/BehaviorTreeGraph.h"
#include "CodeBase/Logic/General/Views/BehaviorTrees/BehaviorTreeGraphDebug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/input/Platform.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

namespace {

// Rethrows the stored exception, the standard way to reach its type. Anything not derived from
// std::exception has no message to read and gets a fixed text.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an unknown error";
    }
}

}  // namespace

BehaviorTreeSystem::BehaviorTreeSystem(std::shared_ptr<IEcsService> ecsService,
                                       std::shared_ptr<engine::Container> diContainer)
    : _ecsService(std::move(ecsService)), _diContainer(std::move(diContainer)) {
    _behaviorTreeLaunchEventFilter = _ecsService->GetFilter<BehaviorTreeLaunchEvent>().End(512);
    _behaviorTreeProcessFilter = _ecsService->GetFilter<BehaviorTreeProcess>().End(512);
    _launchEventPool = _ecsService->GetPool<BehaviorTreeLaunchEvent>();
    _behaviorTreeProcessPool = _ecsService->GetPool<BehaviorTreeProcess>();
    _sceneObjectPool = _ecsService->GetPool<SceneObjectComponent>();
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void BehaviorTreeSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void BehaviorTreeSystem::OnUpdate(std::int64_t) {
    for (int entity : *_behaviorTreeLaunchEventFilter) {
        try {
            LaunchGraph(entity);
        } catch (...) {
            engine::Log::Error("The behaviour tree of " + DescribeActor(entity) +
                               " was not launched: " + MessageOf(std::current_exception()));
            // A launch that fails before LaunchGraph deletes the event would otherwise be tried,
            // and logged, again every frame.
            _launchEventPool->Del(entity);
        }
    }
    for (int entity : *_behaviorTreeProcessFilter) {
        // Nodes run game code inside this loop, so a tree ticked earlier in the pass may have
        // removed this entity's process. It is looked up again before Get.
        if (!_behaviorTreeProcessPool->Has(entity)) {
            continue;
        }
        // Held for the tick: a node may delete its own entity, and the process with it.
        const std::shared_ptr<BehaviorTreeGraph> graph =
            _behaviorTreeProcessPool->Get(entity).BehaviorTreeGraph;
        if (!graph) {
            continue;
        }
        try {
            graph->Update();
        } catch (...) {
            engine::Log::Error("The behaviour tree of " + DescribeActor(entity) +
                               " was stopped: " + MessageOf(std::current_exception()));
            _behaviorTreeProcessPool->Del(entity);
        }
    }
}

void BehaviorTreeSystem::LaunchGraph(int entity) {
    const engine::Ref<BehaviorTreeAsset> asset = _launchEventPool->Get(entity).BehaviorTreeAsset;
    if (!asset) {
        throw engine::InvalidOperationException(
            "its launch event names no tree asset, or one no longer loaded");
    }
    // Injection and ticking work on the copy, so the owner bound for one actor does not end up in
    // the asset's graph that other actors launch from.
    std::shared_ptr<BehaviorTreeGraph> graph = asset->Graph()->Clone();

    // The request counts as used from here on, even if a later step throws. The asset reference
    // was copied out of the event above, so nothing below needs the component.
    _launchEventPool->Del(entity);

    if (engine::Platform::IsEditor() && _sceneObjectPool->Has(entity)) {
        if (engine::SceneObject* sceneObject = _sceneObjectPool->Get(entity).SceneObject().Get()) {
            sceneObject->AddComponent<BehaviorTreeGraphDebug>()->Initialize(graph);
        }
    }

    const engine::PackedEntity packedEntity = _ecsService->PackEntity(entity);
    // One child container per launch keeps the PackedEntity binding private to this tree. Bound in
    // the shared container, one actor's handle would be visible to the trees of others.
    const std::shared_ptr<engine::Container> container = _diContainer->CreateChild();
    container->BindInstance(packedEntity);
    for (BaseBehaviorTreeNode* node : graph->GetNodes()) {
        if (node->Kind() != BehaviorTreeNodeKind::Action &&
            node->Kind() != BehaviorTreeNodeKind::SubTree) {
            continue;
        }
        // A node type without an inject function has nothing to receive and is passed over.
        if (const engine::InjectFn inject = node->GetNodeType().inject) {
            inject(*container, node);
        }
    }

    // Added last, so a throw in any step above leaves no half-prepared tree for the tick pass to
    // run.
    _behaviorTreeProcessPool->Add(entity).BehaviorTreeGraph = std::move(graph);
}

// Builds the actor's name for the log, such as "entity 7 ('Slime')", or just "entity 7" when there
// is no scene object to ask.
std::string BehaviorTreeSystem::DescribeActor(int entity) {
    std::string actor = "entity " + std::to_string(entity);
    if (_sceneObjectPool->Has(entity)) {
        if (const engine::SceneObject* sceneObject =
                _sceneObjectPool->Get(entity).SceneObject().Get()) {
            actor += " ('" + sceneObject->Name() + "')";
        }
    }
    return actor;
}

}  // namespace CodeBase
