/*
 * Places a short effect at a given position and leaves its removal to a timed destroy. SpawnAsync
 * reads the run token and the parent before its only suspension, then creates the copy if the run
 * is still on. EnemyFactory awaits this task before it starts its own delay.
 */
#include "CodeBase/Logic/General/Factories/Effects/EnemySpawnEffectFactory.h"

#include <string>
#include <utility>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IGameParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneLifetime.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

EnemySpawnEffectFactory::EnemySpawnEffectFactory(
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IGameParentProvider> gameParentProvider,
    std::shared_ptr<ISceneLifetime> sceneLifetime)
    : _addressableService(std::move(addressableService)),
      _gameParentProvider(std::move(gameParentProvider)),
      _sceneLifetime(std::move(sceneLifetime)) {}

// Touches no member after its first suspension, so it may outlive the factory.
engine::Task<> EnemySpawnEffectFactory::SpawnAsync(engine::Vector3 position) {
    const engine::CancellationToken run = _sceneLifetime->Token();
    run.ThrowIfCancellationRequested();
    // Fetched after the run test, so an ended run does not ask for a parent, and before the load,
    // because no member is used once the coroutine has suspended.
    const engine::Ref<engine::Transform> parent = _gameParentProvider->GetParent();
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(
            AddressableConstants::EnemySpawnEffect);
    // The root taken above is the run's only while the run lasts.
    run.ThrowIfCancellationRequested();
    if (!prefab) {
        throw engine::InvalidOperationException(std::string("No object template under the key \"") +
                                                AddressableConstants::EnemySpawnEffect + "\"");
    }
    engine::SceneObject* instance = engine::Object::Instantiate(
        *prefab, position, engine::Quaternion::Identity(), parent.Get());
    // The time counts from the placement and not from the call, so a slow load does not shorten
    // the effect.
    engine::Object::Destroy(instance, _lifeTime);
}

}  // namespace CodeBase
