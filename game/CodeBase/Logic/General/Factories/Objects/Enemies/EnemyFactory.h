#pragma once
// Spawns an enemy of a kind at a free enemy point of the registered level, in this order: picks a
// point and locks it, shows the spawn effect there, waits `delay` seconds of game time, unlocks
// the point, then loads the kind's configuration, template and tree, places the enemy at the
// point with no rotation under "Game - Objects" and returns its entity.
//
// Points. A point is identified by its world position at the draw, compared exactly, so points at
// the same position are one point. The draw takes random points of the level's EnemyPoints until
// it finds one whose position is not locked. When every point is locked, the spawn waits, testing
// once per frame, until a spawn in progress unlocks one, then draws; the frame never blocks, and a
// cancellation ends that wait as it ends the delay. A point stays locked from the draw until
// the effect and the delay are over, also when they end by cancellation or error; the spawn then
// ends the same way and places nothing.
//
// Errors fail the task: no registered level or no live enemy point
// (engine::InvalidOperationException), the effect's or a load's error, no configuration, template
// or tree under its reference, or a template without EnemyMediator on its root
// (engine::InvalidOperationException; that copy is destroyed; a missing tree leaves the placed
// enemy without an entity).
//
// Cancellation. A spawn belongs to the scene run it was asked for in (ISceneLifetime) and to its
// caller's token. When the run ends or the token is cancelled, at any step, the spawn ends
// cancelled (engine::OperationCanceled), places nothing and makes no entity: the wait for a free
// point and the delay end at once, and after each load the spawn tests both before it goes on
// (a copy already made while the tree loads is destroyed, unless it went meanwhile). So a summon
// cannot outlive its summoner's token, nor any spawn reach the next scene or its world.

#include <memory>
#include <vector>

#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Enemies/IEnemyFactory.h"
#include "engine/di/Inject.h"
#include "engine/math/Vector3.h"

namespace CodeBase {

class IAddressableService;
class IEnemyConfigProvider;
class IEnemyEntityProvider;
class IEnemySpawnEffectFactory;
class IGameParentProvider;
class ILevelProvider;
class ISceneLifetime;

class EnemyFactory final : public IEnemyFactory, public std::enable_shared_from_this<EnemyFactory> {
public:
    ENGINE_INJECT(EnemyFactory(std::shared_ptr<ILevelProvider> levelProvider,
                               std::shared_ptr<IAddressableService> addressableService,
                               std::shared_ptr<IEnemyEntityProvider> enemyEntityProvider,
                               std::shared_ptr<IGameParentProvider> gameParentProvider,
                               std::shared_ptr<IEnemySpawnEffectFactory> enemySpawnEffectFactory,
                               std::shared_ptr<IEnemyConfigProvider> enemyConfigProvider,
                               std::shared_ptr<ISceneLifetime> sceneLifetime));

    engine::Task<engine::PackedEntity> SpawnAsync(
        EnemyType enemyType, float delay, engine::CancellationToken cancellationToken) override;

private:
    engine::Task<> ShowEffectAsync(engine::Vector3 position, float lifeTime,
                                   engine::CancellationToken cancellationToken);
    bool HasFreePoint() const;
    // A free point's position drawn at random; needs HasFreePoint().
    engine::Vector3 GetPosition() const;
    // The world positions of the level's live enemy points, in array order.
    std::vector<engine::Vector3> PointPositions() const;
    bool IsLocked(engine::Vector3 position) const;
    void Unlock(engine::Vector3 position);

    std::shared_ptr<ILevelProvider> _levelProvider;
    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IEnemyEntityProvider> _enemyEntityProvider;
    std::shared_ptr<IGameParentProvider> _gameParentProvider;
    std::shared_ptr<IEnemySpawnEffectFactory> _enemySpawnEffectFactory;
    std::shared_ptr<IEnemyConfigProvider> _enemyConfigProvider;
    std::shared_ptr<ISceneLifetime> _sceneLifetime;
    std::vector<engine::Vector3> _lockedPositions;
};

}  // namespace CodeBase
