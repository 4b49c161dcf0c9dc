#pragma once
// Shows the enemy spawn effect: the "EnemySpawnEffect" template instantiated at a position with no
// rotation under "Game - Objects", destroyed 2 s of game time later. The task completes as soon
// as the effect stands in the scene. It fails with the template load's error, or with an
// engine::InvalidOperationException when no template loads under the key. An effect asked for in
// a scene run that has ended, or whose run ends while its template loads (ISceneLifetime), is
// not placed: the task ends cancelled (engine::OperationCanceled).

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemySpawnEffectFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAddressableService;
class IGameParentProvider;
class ISceneLifetime;

class EnemySpawnEffectFactory final : public IEnemySpawnEffectFactory {
public:
    ENGINE_INJECT(EnemySpawnEffectFactory(std::shared_ptr<IAddressableService> addressableService,
                                          std::shared_ptr<IGameParentProvider> gameParentProvider,
                                          std::shared_ptr<ISceneLifetime> sceneLifetime));

    engine::Task<> SpawnAsync(engine::Vector3 position) override;

private:
    static constexpr float _lifeTime = 2.0f;

    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IGameParentProvider> _gameParentProvider;
    std::shared_ptr<ISceneLifetime> _sceneLifetime;
};

}  // namespace CodeBase
