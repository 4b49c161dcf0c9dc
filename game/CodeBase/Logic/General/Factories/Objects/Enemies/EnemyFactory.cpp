/*
 * Runs each enemy spawn as one coroutine that passes from choosing a point, through the effect and
 * the delay, to loading, placing and registering the enemy. Spawns in progress share one list of
 * locked positions, which is how they keep off each other's points; the level's points are read
 * afresh whenever they are needed. A token linking the caller's with the scene run's is tested
 * after each load, because either may have ended while the coroutine was suspended. The entity is
 * made last, so a spawn that stops earlier leaves none behind.
 */
#include "CodeBase/Logic/General/Factories/Objects/Enemies/EnemyFactory.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Data/Static/Configs/Enemies/EnemyConfig.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemySpawnEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Configs/Enemies/IEnemyConfigProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Entities/IEnemyEntityProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Objects/Levels/ILevelProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IGameParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneLifetime.h"
#include "CodeBase/Logic/General/Extensions/ArrayExtensions.h"
#include "CodeBase/Logic/General/Views/Actors/EnemyMediator.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

namespace {

// Gives the kind's name for error messages. A value missing from the name table comes out as its
// number, so building the message still works for it.
std::string KindName(EnemyType type) {
    for (const auto& [name, value] : engine::EnumNames<EnemyType>::kValues) {
        if (value == type) {
            return name;
        }
    }
    return std::to_string(static_cast<int>(type));
}

// A token cancelled when either of two is; unlinked from both when it goes.
class LinkedToken {
public:
    LinkedToken(const engine::CancellationToken& a, const engine::CancellationToken& b)
        : _source(engine::CancellationTokenSource::CreateLinkedTokenSource(a, b)) {}
    // Runs however the spawn's coroutine ends, by return or by exception, because the object is a
    // local of it.
    ~LinkedToken() { _source.Dispose(); }
    // Not copyable, so that one destructor alone disposes the source.
    LinkedToken(const LinkedToken&) = delete;
    LinkedToken& operator=(const LinkedToken&) = delete;

    engine::CancellationToken Token() const { return _source.Token(); }

private:
    engine::CancellationTokenSource _source;
};

}  // namespace

EnemyFactory::EnemyFactory(std::shared_ptr<ILevelProvider> levelProvider,
                           std::shared_ptr<IAddressableService> addressableService,
                           std::shared_ptr<IEnemyEntityProvider> enemyEntityProvider,
                           std::shared_ptr<IGameParentProvider> gameParentProvider,
                           std::shared_ptr<IEnemySpawnEffectFactory> enemySpawnEffectFactory,
                           std::shared_ptr<IEnemyConfigProvider> enemyConfigProvider,
                           std::shared_ptr<ISceneLifetime> sceneLifetime)
    : _levelProvider(std::move(levelProvider)),
      _addressableService(std::move(addressableService)),
      _enemyEntityProvider(std::move(enemyEntityProvider)),
      _gameParentProvider(std::move(gameParentProvider)),
      _enemySpawnEffectFactory(std::move(enemySpawnEffectFactory)),
      _enemyConfigProvider(std::move(enemyConfigProvider)),
      _sceneLifetime(std::move(sceneLifetime)) {}

engine::Task<engine::PackedEntity> EnemyFactory::SpawnAsync(
    EnemyType enemyType, float delay, engine::CancellationToken cancellationToken) {
    // Keeps the factory alive across every suspension below, where members and the lambda's bare
    // `this` are still used. It needs a factory owned by a shared_ptr; otherwise shared_from_this
    // throws.
    const std::shared_ptr<EnemyFactory> self = shared_from_this();
    // Taken before the first suspension, so the spawn stays tied to the run it was asked for in,
    // even if another has begun by the time it resumes.
    const engine::CancellationToken run = _sceneLifetime->Token();
    run.ThrowIfCancellationRequested();
    cancellationToken.ThrowIfCancellationRequested();
    // Cancelled when either the caller cancels or the run ends: it ends the waits at once and is
    // looked at after each of them and each load. Unlinked when the spawn ends.
    const LinkedToken spawn(cancellationToken, run);

    // A level without live points throws here instead of answering false, so such a spawn fails
    // rather than waiting for a point that cannot come.
    if (!HasFreePoint()) {
        // Made outside the co_await: GCC 12 destroys a lambda's captures twice when the lambda is
        // written inside the awaited expression.
        auto pointFree = [this] { return HasFreePoint(); };
        engine::Task<> wait = engine::WaitUntil(std::move(pointFree), spawn.Token());
        co_await wait;
    }
    // Nothing suspends between the draw and the lock, so no other spawn on this thread can draw
    // the same point in between.
    const engine::Vector3 position = GetPosition();
    _lockedPositions.push_back(position);

    // The exception is held until the point is unlocked, then rethrown unchanged, so a
    // cancellation still reaches the caller as a cancellation.
    std::exception_ptr failure;
    try {
        co_await ShowEffectAsync(position, delay, spawn.Token());
    } catch (...) {
        failure = std::current_exception();
    }
    // The lock does not cover the loads below: another spawn may draw this point while this one is
    // still loading.
    Unlock(position);
    if (failure) {
        std::rethrow_exception(failure);
    }
    spawn.Token().ThrowIfCancellationRequested();

    // Held as a Ref, not a raw pointer, since two loads lie between here and its use.
    const engine::Ref<engine::Transform> parent = _gameParentProvider->GetParent();
    const std::shared_ptr<EnemyConfig> config =
        co_await _enemyConfigProvider->GetConfigAsync(enemyType);
    spawn.Token().ThrowIfCancellationRequested();
    if (!config) {
        throw engine::InvalidOperationException("No enemy configuration loaded for " +
                                                KindName(enemyType));
    }
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(config->TemplateReference());
    spawn.Token().ThrowIfCancellationRequested();
    if (!prefab) {
        throw engine::InvalidOperationException(
            "No object template under the template reference of " + KindName(enemyType) +
            "'s configuration (\"" + config->TemplateReference().AssetGUID() + "\")");
    }
    // A Ref across the tree's load: the copy may go meanwhile (its scene's end destroys
    // it), and a cancelled spawn then destroys only a copy that still stands.
    const engine::Ref<engine::SceneObject> instance = engine::Object::Instantiate(
        *prefab, position, engine::Quaternion::Identity(), parent.Get());
    // Tested before the tree is loaded, so an unusable template fails at once and its copy is
    // removed without another wait.
    const engine::Ref<EnemyMediator> mediator = instance->GetComponent<EnemyMediator>();
    if (!mediator) {
        engine::Object::Destroy(instance.Get());
        throw engine::InvalidOperationException("The template of " + KindName(enemyType) +
                                                " has no EnemyMediator on its root");
    }

    const std::shared_ptr<BehaviorTreeAsset> tree =
        co_await _addressableService->LoadAsync<BehaviorTreeAsset>(config->BehaviorTreeReference());
    // Tested by hand rather than with ThrowIfCancellationRequested, because the copy must be
    // destroyed before the throw.
    if (spawn.Token().IsCancellationRequested()) {
        engine::Object::Destroy(instance.Get());
        throw engine::OperationCanceled("The spawn was cancelled while its tree loaded");
    }
    if (!tree) {
        throw engine::InvalidOperationException(
            "No behaviour tree under the tree reference of " + KindName(enemyType) +
            "'s configuration (\"" + config->BehaviorTreeReference().AssetGUID() + "\")");
    }
    // The enemy's object can go while neither token is cancelled, so this needs its own test
    // before the mediator is dereferenced. It ends as a cancellation, not as an error.
    if (!mediator) {
        throw engine::OperationCanceled("The enemy was destroyed while its tree loaded");
    }
    co_return _enemyEntityProvider->Provider(*mediator, config->Health(), tree.get(), enemyType);
}

// The delay starts only once the effect stands, so the point is locked for both: an effect taking
// 0.3 s to load and a 2 s delay make about 2.3 s. The effect's factory is not given the token, so
// the caller's cancellation during that load takes hold only afterwards.
engine::Task<> EnemyFactory::ShowEffectAsync(engine::Vector3 position, float lifeTime,
                                             engine::CancellationToken cancellationToken) {
    co_await _enemySpawnEffectFactory->SpawnAsync(position);
    co_await engine::Delay(lifeTime, cancellationToken);
}

bool EnemyFactory::HasFreePoint() const {
    const std::vector<engine::Vector3> points = PointPositions();
    return std::any_of(points.begin(), points.end(),
                       [this](engine::Vector3 point) { return !IsLocked(point); });
}

// Draws again until a free position comes up, which leaves the free points equally likely. With
// four points and three locked, a draw succeeds one time in four, so about four draws are needed
// on average. If all were locked the loop would never end. Two points at one position count twice
// in the draw.
engine::Vector3 EnemyFactory::GetPosition() const {
    const std::vector<engine::Vector3> points = PointPositions();
    engine::Vector3 position = ArrayExtensions::Random(points);
    while (IsLocked(position)) {
        position = ArrayExtensions::Random(points);
    }
    return position;
}

// Destroyed points are skipped, so the result may be shorter than the level's array. It is never
// empty, which ArrayExtensions::Random relies on.
std::vector<engine::Vector3> EnemyFactory::PointPositions() const {
    const LevelMediator* level = _levelProvider->Level().Value().Get();
    if (level == nullptr) {
        throw engine::InvalidOperationException(
            "An enemy cannot spawn before a level is registered");
    }
    std::vector<engine::Vector3> positions;
    positions.reserve(level->EnemyPoints().size());
    for (const engine::Ref<engine::Transform>& point : level->EnemyPoints()) {
        if (point) {
            positions.push_back(point->Position());
        }
    }
    if (positions.empty()) {
        throw engine::InvalidOperationException(
            "The level has no enemy point to spawn an enemy at");
    }
    return positions;
}

// Exact comparison works because a locked position is a copy of the one read from the point. A
// point that moves while locked counts as free at its new place: locked at (1, 0, 0) and moved to
// (1.5, 0, 0), it no longer matches.
bool EnemyFactory::IsLocked(engine::Vector3 position) const {
    return std::any_of(
        _lockedPositions.begin(), _lockedPositions.end(), [position](engine::Vector3 locked) {
            return locked.x == position.x && locked.y == position.y && locked.z == position.z;
        });
}

// Searches by value, since other spawns may add or erase entries during the delay and shift the
// indices. A position that is not in the list is ignored.
void EnemyFactory::Unlock(engine::Vector3 position) {
    const auto found = std::find_if(
        _lockedPositions.begin(), _lockedPositions.end(), [position](engine::Vector3 locked) {
            return locked.x == position.x && locked.y == position.y && locked.z == position.z;
        });
    if (found != _lockedPositions.end()) {
        _lockedPositions.erase(found);
    }
}

}  // namespace CodeBase
